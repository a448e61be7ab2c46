// Text output with alignment and a text cursor, the font and its character cell, the file
// probe, the library's start-up call; and the one mapping from world coordinates (y up)
// to pixels (y down).
#pragma once

#include <cstdint>
#include <string>

namespace Kern2Graf {

// --- text output ---
extern std::uint8_t TextAlignH;  // 0 left, 1 centre, 2 right
extern std::uint8_t TextAlignV;  // 0 bottom, 1 centre, 2 top
struct TTextCursor {
    int X = 0, Y = 0;  // pixels
};
extern TTextCursor TextCursor;
extern int CharWidth;   // width of "T" in the canvas font [pixels]
extern int CharHeight;  // height of "T" in the canvas font [pixels]

void SetTextDefaults();

void SetFont(const std::string& name, int size, int style);  // size in points; style 1 bold
void SetTextAlign(std::uint8_t horizontal, std::uint8_t vertical);
void TextAt(int x, int y, const std::string& text, int color);
void SetTextCursor(int x, int y);
void WriteText(const std::string& text);
void WriteLine(const std::string& text);
bool FileReadable(const std::string& name);
void InitGraphics(const std::string& fontName, int fontSize, int fontStyle);

// --- world coordinates ---
extern int ViewportX1, ViewportX2, ViewportY1, ViewportY2;  // pixels; Y1 top, Y2 bottom
extern double WorldX1, WorldX2, WorldY1, WorldY2;           // world units; Y1 bottom, Y2 top
extern double ScaleX, ScaleY;                               // pixels per world unit

void SetWorldDefaults();

void SetViewport(int x1, int x2, int y1, int y2);
void SetWorldWindow(double x1, double x2, double y1, double y2);
int WorldToScreenX(double x);
int WorldToScreenY(double y);

} // namespace Kern2Graf
