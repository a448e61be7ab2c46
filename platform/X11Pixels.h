// Canvas pixels sent straight to an X11 window: one image request for each rectangle of a
// repaint, instead of a copy into the toolkit's backing image, a second into its pixmap on the
// X server, a clip list and a third copy onto the window. Only where the window takes the
// canvas's 32-bit pixels as they lie in memory; everywhere else Usable says no.
#pragma once

#include <QImage>
#include <QRect>
#include <cstdint>

class QWidget;

namespace X11Pixels {

// Whether Send reaches this window: the application runs on X11, the window exists unscaled
// (no desktop scale factor) and its visual takes 32-bit pixels with red, green and blue in
// the bytes, and in the byte order, in which the canvas keeps them. Asked of the X server
// once for each native window; false on every other window system.
bool Usable(QWidget& window);

// Sends the canvas pixels under windowRect (window pixels; each canvas pixel covers zoom x zoom
// of them) to the window Usable last said yes to, in as many requests as the server's
// request size needs. The part of windowRect beyond the canvas is left alone.
void Send(const QImage& canvas, const QRect& windowRect, int zoom);

// Hands what Send queued to the X server.
void Flush();

// Frees what was made on the X server for the window (before it goes).
void Forget();

// The window pixels of rect (within the canvas times zoom) as rows of rect.width() pixels,
// one after the other into out, which holds rect.width() * rect.height() of them.
void PackRows(const QImage& canvas, const QRect& rect, int zoom, std::uint32_t* out);

} // namespace X11Pixels
