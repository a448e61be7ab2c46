// Inside the canvas layer only: combining a color with the image's pixels by a pen mode,
// one horizontal run at a time, and telling the window which rectangle changed.
#pragma once

#include "platform/Canvas.h"

#include <cstddef>
#include <cstdint>

namespace Platform::Raster {

// An image's pixels as a figure draws them: taken once per figure, so that each of its runs
// costs no call into the image. The image must stay unshared while it is in use.
struct Pixels {
    explicit Pixels(TPixelImage& image);
    unsigned char* Bits;
    std::ptrdiff_t BytesPerLine;
    std::int64_t Width, Height;
};

// Sets count pixels from out on to pixel. A long run of a pixel of four equal bytes (white,
// which clears the screen) goes as the library's byte fill: a whole 1920 x 1080 canvas in a
// sixth of the time of the compiler's loop over pixels (bench_canvas, BM_FillWholeCanvas).
void FillRun(TPixel* out, std::size_t count, TPixel pixel);

// Combines the pixels x0..x1 (both included) of row y with color by the pen mode's bitwise
// operation; the run is clipped to the image, so any coordinates may be passed.
void CombineRun(const Pixels& image, std::int64_t y, std::int64_t x0, std::int64_t x1, TPixel color,
                TPenMode mode);

// Asks the memory for pixel (x, y), clipped to the image, to be written soon: the rows of a
// steep line lie a whole row apart, where the processor foresees no access.
void PrefetchPixel(const Pixels& image, std::int64_t y, std::int64_t x);

// Grows a bounding box of touched pixels, both corners included.
struct TouchedBox {
    std::int64_t Left = 0, Top = 0, Right = -1, Bottom = -1;
    void Add(std::int64_t y, std::int64_t x0, std::int64_t x1);
};

// Tells canvas.Changed (when set) of the box, clipped to the image; an empty box tells nothing.
void Report(const TCanvas& canvas, const TouchedBox& box);

} // namespace Platform::Raster
