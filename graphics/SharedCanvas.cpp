// The library's drawing surface and what is measured on it, in one place, so that the window
// and the drawing units meet here instead of calling each other.
#include "graphics/SharedCanvas.h"

#include "platform/CanvasText.h"

#include <future>

namespace SharedCanvas {

Platform::TCanvas* Canvas = nullptr;
int ScreenWidth = 0;
int ScreenHeight = 0;
int Zoom = 1;
TTextCursor TextCursor;
int CharWidth = 0;
int CharHeight = 0;

void PrepareCanvas(Platform::TCanvas& canvas, int width, int height)
{
    ScreenWidth = width;
    ScreenHeight = height;
    Canvas = &canvas;
    canvas.Changed = nullptr;
    // The picture is made while the font is measured: the first measure loads the system's
    // font configuration, and a fresh picture's pages take their time to be found.
    std::future<Platform::TPixelImage> picture = Platform::StartWhiteImage(width, height);
    canvas.Pen = Platform::TPen{};
    canvas.Brush = Platform::TBrush{};
    canvas.Font = Platform::TFont{"System", 13, false, true, Platform::clBlack};
    CharHeight = Platform::TextHeight(canvas, "T");
    CharWidth = Platform::TextWidth(canvas, "T");
    TextCursor = {CharWidth, CharHeight};
    Platform::ResizeCanvas(canvas, picture.get());
}

} // namespace SharedCanvas
