// Inside the graphics library: a color index turned into its color, and the fill intensity
// that SetFillColor derives from its argument.
#pragma once

#include "graphics/KernGraf.h"

namespace KernGraf {

// ColorTable[index]; an index outside 0..255 names the entry of its low byte, as a color
// index is one byte wherever it is stored.
TColor IndexColor(int index);

// 23 * intensity / 20, rounded to the nearest integer with ties to even, at most 255; a
// negative intensity gives 0 (black), so that no channel leaves its range.
int FillIntensity(int intensity);

} // namespace KernGraf
