// Text output: the canvas font and its character cell, text placed by alignment over the
// text background, running text with a text cursor, the probe for a readable file, and the
// library's start-up call. Text is always drawn in copy mode, whatever the pen mode.
#include "graphics/TextOutput.h"

#include "graphics/Drawing.h"
#include "graphics/Palette.h"
#include "graphics/SharedCanvas.h"
#include "platform/Canvas.h"
#include "platform/CanvasText.h"
#include "base/RegularFile.h"
#include "platform/Win1252.h"

#include <algorithm>
#include <climits>
#include <unistd.h>

namespace Kern2Graf {

std::uint8_t TextAlignH = 0;
std::uint8_t TextAlignV = 0;

namespace {

Platform::TCanvas& Canvas()
{
    return *SharedCanvas::Canvas;
}

// Cursor arithmetic saturates: running text far past the screen stays there.
int Add(int a, int b)
{
    return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{a} + b, INT_MIN, INT_MAX));
}

// A point size at 96 pixels per inch, to the nearest pixel (size * 4 / 3 is never halfway).
int PixelHeight(int points)
{
    const std::int64_t n = 4 * std::int64_t{points} + 1;
    const std::int64_t q = n / 3 - (n % 3 < 0 ? 1 : 0);
    return static_cast<int>(std::clamp<std::int64_t>(q, INT_MIN, INT_MAX));
}

} // namespace

void SetTextDefaults()
{
    TextAlignH = 0;
    TextAlignV = 0;
    TextCursor = {};
    CharWidth = 0;
    CharHeight = 0;
}

void SetFont(const std::string& name, int size, int style)
{
    Platform::TFont& font = Canvas().Font;
    font.Name = name;
    font.PixelHeight = PixelHeight(size);
    font.Bold = style == 1;
    CharWidth = Platform::TextWidth(Canvas(), "T");
    CharHeight = Platform::TextHeight(Canvas(), "T");
}

void SetTextAlign(std::uint8_t horizontal, std::uint8_t vertical)
{
    TextAlignH = horizontal;
    TextAlignV = vertical;
}

void TextAt(int x, int y, const std::string& text, int color)
{
    Platform::TCanvas& canvas = Canvas();
    const Platform::TBrush brush = canvas.Brush;
    const Platform::TColor background = KernGraf::IndexColor(KernGraf::TextBackground);
    if (canvas.Brush.Color != background)
        canvas.Brush.Color = background;
    canvas.Brush.Style = Platform::bsSolid;
    const int w = Platform::TextWidth(canvas, text);
    const int h = Platform::TextHeight(canvas, text);
    canvas.Font.Color = KernGraf::IndexColor(color);
    int left = x;
    if (TextAlignH == 1)
        left = Add(x, -(w / 2));
    else if (TextAlignH == 2)
        left = Add(x, -w);
    int top = Add(y, -h);
    if (TextAlignV == 1)
        top = Add(y, -(h / 2));
    else if (TextAlignV == 2)
        top = y;
    Platform::TextOut(canvas, left, top, text);
    canvas.Brush.Color = brush.Color;
    canvas.Brush.Style = brush.Style;
}

void SetTextCursor(int x, int y)
{
    TextCursor = {x, y};
}

void WriteText(const std::string& text)
{
    const int w = Platform::TextWidth(Canvas(), text);
    if (std::int64_t{KernGraf::MaxX()} < std::int64_t{TextCursor.X} + w) {
        TextCursor.X = CharWidth;
        TextCursor.Y = Add(TextCursor.Y, CharHeight);
    }
    TextAt(TextCursor.X, Add(TextCursor.Y, CharHeight), text, KernGraf::Black);
    TextCursor.X = Add(TextCursor.X, w);
}

void WriteLine(const std::string& text)
{
    TextAt(TextCursor.X, TextCursor.Y, text, KernGraf::Black);
    TextCursor.X = CharWidth;
    if (TextCursor.Y < SharedCanvas::ScreenHeight)
        TextCursor.Y = Add(TextCursor.Y, CharHeight);
}

bool FileReadable(const std::string& name)
{
    if (name.empty() || name.find('\0') != std::string::npos)
        return false;
    const std::string path = Win1252::ToUtf8(name);  // the file system's encoding
    // Read-only and non-blocking (a pipe would otherwise wait for a writer): the probe
    // creates, truncates and waits for nothing.
    const int fd = RegularFile::OpenForReading(path);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

void InitGraphics(const std::string& fontName, int fontSize, int fontStyle)
{
    SetFont(fontName, fontSize, fontStyle);
    KernGraf::ClearScreen();
}

} // namespace Kern2Graf
