// Canvas pixels sent straight to an X11 window: one image request for each rectangle of a
// repaint, instead of a copy into the toolkit's backing image, a second into its pixmap on the
// X server, a clip list and a third copy onto the window. Only where the window takes the
// canvas's 32-bit pixels as they lie in memory; everywhere else Usable says no.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <cstdint>
#include <vector>

class QWidget;

namespace X11Pixels {

// Whether Send reaches this window: the application runs on X11, the window exists unscaled
// (no desktop scale factor) and its visual takes 32-bit pixels with red, green and blue in
// the bytes, and in the byte order, in which the canvas keeps them. Asked of the X server
// once for each native window; false on every other window system.
bool Usable(QWidget& window);

// Sends the canvas pixels under windowRect (window pixels; each canvas pixel covers zoom x zoom
// of them) to the window Usable last said yes to, in as many requests as the server's
// request size needs. The part of windowRect beyond the canvas is filled white. A large
// rectangle goes in Bands: rows of one colour as fills, which cost the X server no pixels
// (a window's first paint is mostly white).
void Send(const QImage& canvas, const QRect& windowRect, int zoom);

// Hands what Send queued to the X server.
void Flush();

// The pixels of that window the X server reported lost (Expose: uncovered, or shown again)
// since last asked, which show nothing until they are sent again; then nothing counts as lost.
QRegion TakeUncovered();

// A notice over that window, drawn without the toolkit (which cannot draw a child of a window
// that paints on the screen): a child window of its own, named title (UTF-8, for tools that
// read the screen's windows), that shows picture with its top left corner at topLeft (window
// pixels), in place of the notice before it. It takes neither keys nor the mouse; their
// events go on to the window below.
void ShowOverlay(const QImage& picture, const QPoint& topLeft, const QByteArray& title);
void HideOverlay();
bool OverlayShown();

// Frees what was made on the X server for the window (before it goes).
void Forget();

// Rectangles of at least this many window pixels are sent in bands.
constexpr std::int64_t BandedPixels = 64 * 1024;

// A band of rows of a rectangle to send: all of one colour, or pixels.
struct Band {
    QRect Rect;  // window pixels
    bool OneColor;
    std::uint32_t Color;  // the canvas pixel of a band of one colour
};

// Rect (window pixels, within the canvas times zoom) cut into bands of whole rows from top
// to bottom, each as tall as it can be: rows whose canvas pixels under rect are all of one
// colour, and the rows between them.
std::vector<Band> Bands(const QImage& canvas, const QRect& rect, int zoom);

// The window pixels of rect (within the canvas times zoom) as rows of rect.width() pixels,
// one after the other into out, which holds rect.width() * rect.height() of them.
void PackRows(const QImage& canvas, const QRect& rect, int zoom, std::uint32_t* out);

} // namespace X11Pixels
