// The page that the web edition runs in, as the C++ side sees it: each operation is one call
// of the page's script (web/page.js, the object Module.page). Texts cross as UTF-8. Only
// Ask and ShowMessageAndWait wait, and they wait without blocking the page: the call's
// WebAssembly stack is put aside until the page answers (emscripten's Asyncify).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace Page {

// The picture is width x height pixels, each shown as zoom x zoom device pixels.
void SetPictureSize(int width, int height, int zoom);
// Puts the rectangle (x, y, width, height) of an RGBA copy of the whole picture (4 bytes a
// pixel, pictureWidth pixels a row, no gaps) into the page's picture.
void Show(const std::uint8_t* rgba, int pictureWidth, int x, int y, int width, int height);

struct TTextCell {
    int Width = 0;   // the advance of the text [pixels]
    int Height = 0;  // the cell's height: the font's ascent and descent [pixels]
    int Ascent = 0;  // from the cell's top to the base line [pixels]
};
// The cell of text in the page's font for the canvas font (height in pixels, bold, fixed pitch).
TTextCell Measure(const std::string& text, int pixelHeight, bool bold, bool fixedPitch);
// The glyphs of text in cell.Width x cell.Height bytes at mask: 1 where a pixel is the text's.
void Rasterise(const std::string& text, int pixelHeight, bool bold, bool fixedPitch,
               const TTextCell& cell, std::uint8_t* mask);

// Asks in the page's form, preset given; returns the confirmed answer. Cancelling ends the
// run in the page, and this never returns then.
std::string Ask(const std::string& prompt, const std::string& preset);

// A notice over the picture, for about two seconds when timed, else until hidden or replaced.
void ShowNotice(const std::string& text, bool timed);
void HideNotice();

// A message box over the page; the run goes on meanwhile. The second returns once it is closed.
void ShowMessage(const std::string& text);
void ShowMessageAndWait(const std::string& text);

// Offers bytes to the user as a download named name.
void Download(const std::string& name, const std::uint8_t* bytes, std::size_t size, const std::string& type);
// Offers the file at path (in the module's memory file system) as a download by its own name,
// then removes it.
void DownloadFile(const std::string& path, const std::string& type);

// The animation export's share done, 0 to 1; the page shows it and takes its events meanwhile.
void Progress(double done);

// The run has ended: the page says how to start again, and no tick follows.
void End();

// Whether the page is shown (not a hidden tab): the program's main window is active.
bool Active();

} // namespace Page
