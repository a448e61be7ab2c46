// What the drawing touched, handed to the page: the canvas's Changed marks tiles of 16 x 16
// pixels, and Show converts the marked ones (row by row, runs of neighbouring tiles as one
// rectangle) from the canvas's pixels (0xFFRRGGBB) into the page's RGBA bytes and puts them
// into the page's picture. A step of the orbit touches some sixty tiles at 1920 x 1080, so a step
// moves some 60 KB, not the picture.
#pragma once

#include "platform/Canvas.h"

namespace PagePixels {

constexpr int TileSize = 16;  // [pixels]

// Starts over for canvas (its size): every tile marked, so the first Show shows all of it.
void Attach(Platform::TCanvas& canvas);
// Marks the tiles that rect touches; the canvas's Changed.
void Touched(const Platform::TRect& rect);
// Puts the marked tiles into the page and unmarks them.
void Show();
// The number of rectangles the last Show put into the page (for the tests).
int LastRectangles();

} // namespace PagePixels
