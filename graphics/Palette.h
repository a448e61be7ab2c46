// The color model: every color is a color index 0..255; ColorTable holds the color that the
// canvas really shows for it (probed through the top-left pixel), Palette the color that was
// asked for. Also the circle colors and the text background that the drawing and text units use.
#pragma once

#include "platform/Color.h"
#include "base/StandardColors.h"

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

// The colors, the circle colors, the text background and the drawing's current point.
void SetDefaults();

void SetPaletteEntry(int index, int factor, int r, int g, int b);
void InitPalette();
void SetFillColor(int intensity, int index, int borderIndex);
void SetTextBackground(int index);

// ColorTable[index]; an index outside 0..255 names the entry of its low byte, as a color
// index is one byte wherever it is stored.
TColor IndexColor(int index);

// 23 * intensity / 20, rounded to the nearest integer with ties to even, at most 255; a
// negative intensity gives 0 (black), so that no channel leaves its range.
int FillIntensity(int intensity);

} // namespace KernGraf
