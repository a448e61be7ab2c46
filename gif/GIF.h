// Writes one 8-bit indexed image as GIF87a: a 256-entry global color table and one LZW
// code stream. Knows nothing of the screen: pixels come from GifRowSource or GifPixelSource,
// colors from GifPalette. All bytes pass through one sink, a file or a memory buffer.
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

// The pixel supply. When GifRowSource is set, it gives each row in one call and
// GifPixelSource is not called; otherwise GifPixelSource is called once for every pixel,
// row by row from the top, each row from the left. One of the two must be set.
extern TGifPixelSource GifPixelSource;
extern TGifRowSource GifRowSource;
// The global color table, in the order in which it is written.
extern std::array<TGifColor, 256> GifPalette;
// False until somebody fills GifPalette; while false, writing a file first sets the default
// palette (the sixteen standard colors, repeated) and then this flag.
extern bool GifPaletteSet;

// True while the pixel source may still change GifPalette as it is called (a color met for
// the first time given an entry of its own): the writer then holds the image data back and
// writes the table once every pixel is read. The bytes are the same either way.
extern bool GifPaletteFromPixels;

constexpr int MaxSide = 65535;  // the format's limit for either side [pixels]

// Writes the rectangle x1..x2, y1..y2 (both included; a side longer than MaxSide keeps its
// first MaxSide pixels) to the file name. The bytes go to a temporary file beside it, which
// replaces name only when complete and flushed. Throws RunTime::EInOutError (German text
// naming the file and the reason) on any failure or on an empty rectangle; then no file of
// either name is left behind and name keeps its bytes.
void WriteGifRect(const std::string& name, int x1, int y1, int x2, int y2);

// The same bytes into memory; an empty rectangle throws RunTime::EInOutError.
std::vector<std::uint8_t> WriteGifRectToMemory(int x1, int y1, int x2, int y2);
// The same into out, emptied first; out keeps its capacity, so that a buffer used for one
// image after another needs no fresh memory each time.
void WriteGifRectToMemory(std::vector<std::uint8_t>& out, int x1, int y1, int x2, int y2);

} // namespace GIF
