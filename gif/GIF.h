// Writes one 8-bit indexed image as GIF87a: a 256-entry global color table and one LZW
// code stream. Knows nothing of the screen: everything a file is made from comes in a
// TGifJob, by value, so that no call leaves anything behind for the next one. All bytes
// pass through one sink, a file or a memory buffer.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace GIF {

// Gives the color index of the pixel (x, y).
using TGifPixelSource = std::uint8_t (*)(int x, int y);
// Fills row[0 .. count-1] with the color indices of the pixels (x, y) .. (x + count - 1, y).
using TGifRowSource = void (*)(int x, int y, int count, std::uint8_t* row);

struct TGifColor {
    std::uint8_t Red = 0, Green = 0, Blue = 0;
};

// A global color table, in the order in which it is written.
using TGifPalette = std::array<TGifColor, 256>;

// The sixteen standard colors, repeated: the table of a job that brings none.
const TGifPalette& DefaultPalette();

// What one file is made from.
struct TGifJob {
    // The pixel supply. When RowSource is set, it gives each row in one call and PixelSource
    // is not called; otherwise PixelSource is called once for every pixel, row by row from
    // the top, each row from the left. One of the two must be set.
    TGifRowSource RowSource = nullptr;
    TGifPixelSource PixelSource = nullptr;
    // The color table, read when it is written; null for DefaultPalette().
    const TGifPalette* Palette = nullptr;
    // True while the pixel source may still change *Palette as it is called (a color met for
    // the first time given an entry of its own): the writer then holds the image data back
    // and writes the table once every pixel is read. The bytes are the same either way.
    bool PaletteFromPixels = false;
    // How messages name the file; empty for the name it is written to. The folder a message
    // gives is always that of the name written to.
    std::string ShownName;
};

constexpr int MaxSide = 65535;  // the format's limit for either side [pixels]

// Writes the rectangle x1..x2, y1..y2 (both included; a side longer than MaxSide keeps its
// first MaxSide pixels) to the file name. The bytes go to a temporary file beside it, which
// replaces name only when complete and flushed. Throws RunTime::EInOutError (German text
// naming the file and the reason) on any failure or on an empty rectangle; then no file of
// either name is left behind and name keeps its bytes.
void WriteGifRect(const std::string& name, const TGifJob& job, int x1, int y1, int x2, int y2);

// The same bytes into memory; an empty rectangle throws RunTime::EInOutError.
std::vector<std::uint8_t> WriteGifRectToMemory(const TGifJob& job, int x1, int y1, int x2, int y2);
// The same into out, emptied first; out keeps its capacity, so that a buffer used for one
// image after another needs no fresh memory each time.
void WriteGifRectToMemory(std::vector<std::uint8_t>& out, const TGifJob& job, int x1, int y1,
                          int x2, int y2);

} // namespace GIF
