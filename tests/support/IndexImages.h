// Index images for the writer's tests: generators (one color, runs, random, gradient), and
// the pixel and row sources that hand such an image to the writer at any screen position.
#pragma once

#include "gif/GIF.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace IndexImages {

struct TImage {
    int Width = 0, Height = 0;            // pixels
    std::vector<std::uint8_t> Pixels;     // rows from the top
    std::uint8_t At(int x, int y) const { return Pixels[static_cast<std::size_t>(y) * Width + x]; }
};

TImage Uniform(int width, int height, std::uint8_t index);
// Independent indices below colors, from a fixed seed.
TImage Random(int width, int height, int colors, unsigned seed);
// Runs of one index, 1 to maxRun pixels long, running on across rows.
TImage Runs(int width, int height, int maxRun, unsigned seed);
// A ground of one index with scattered dots and a few straight lines of other indices, the
// way an orbit picture looks: long runs broken at irregular places, row after row.
TImage Sparse(int width, int height, unsigned seed);
// (x / 7 + y / 3) mod 256: long diagonal bands.
TImage Gradient(int width, int height);
// One row of the given indices.
TImage Row(const std::vector<std::uint8_t>& pixels);
// The first count pixels of image, as one row.
TImage FirstPixels(const TImage& image, long count);

// Makes image the source of Job(), its top-left pixel at (left, top) on the "screen";
// withRows chooses a row source, otherwise a pixel source (one call per pixel).
void UseImage(const TImage& image, int left = 0, int top = 0, bool withRows = true);

// 256 different colors, so that a mix-up of entries shows.
GIF::TGifPalette TestPalette();
// Makes TestPalette() the palette of Job().
void UseTestPalette();

// The writer's job for the image of UseImage and the palette of UseTestPalette.
GIF::TGifJob Job();

std::string FirstDifference(const std::vector<std::uint8_t>& expected,
                            const std::vector<std::uint8_t>& actual);

} // namespace IndexImages
