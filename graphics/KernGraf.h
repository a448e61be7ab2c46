// Colors and drawing primitives. Every color is a color index 0..255: ColorTable holds the
// color that the canvas really shows for it (probed through the top-left pixel), Palette the
// color that was asked for. The primitives draw at once on SharedCanvas::Canvas and keep the
// contract of who changes which pen and brush property.
#pragma once

#include "platform/Color.h"
#include "platform/StandardColors.h"

#include <array>
#include <cstdint>

namespace KernGraf {

using Platform::TColor;

struct TPaletteEntry {
    std::uint8_t Blue = 0, Green = 0, Red = 0, Reserved = 0;
};
using Platform::TStandardColor;
using Platform::StandardPalette;  // the sixteen standard colors, in the order of the variables below
extern std::array<TColor, 256> ColorTable;
extern std::array<TPaletteEntry, 256> Palette;

// Color indices of the sixteen standard colors; 0 until InitPalette.
extern int Black, Blue, Green, Cyan, Red, Magenta, Brown, LightGray, DarkGray, LightBlue,
    LightGreen, LightCyan, LightRed, LightMagenta, Yellow, White;

extern int CurrentColor;    // color index of circle outlines
extern TColor FillColor;    // brush color of circle interiors
extern int TextBackground;  // color index behind text

struct TPoint {
    int X = 0, Y = 0;
};
extern TPoint CurrentPoint;  // where the next LineTo starts [pixels]

void SetDefaults();

void SetPaletteEntry(int index, int factor, int r, int g, int b);
void InitPalette();
void SetFillColor(int intensity, int index, int borderIndex);
void SetTextBackground(int index);

void ClearScreen();
int MaxX();
int MaxY();
void DrawLine(int x1, int y1, int x2, int y2, int index);
void SetPenMode(int mode);
void SetPenWidth(int width);
void DrawCircle(int x, int y, int rx, int ry);
void MoveTo(int x, int y);
void LineTo(int x, int y, int index);
// The triangle with corners at these pixels, in color (a color of its own, not an index),
// behind what is drawn: only pixels that still show the window's color change. Triangles
// that share an edge share none of its pixels. The pen and the brush stay as they are.
void FillTriangleBehind(int x1, int y1, int x2, int y2, int x3, int y3, TColor color);

} // namespace KernGraf
