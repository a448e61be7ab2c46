// Writes one 8-bit indexed image as GIF87a: a 256-entry global color table and one LZW
// code stream. Knows nothing of the screen: pixels come from GifPixelSource, colors from
// GifPalette. All bytes pass through one sink, a file or a memory buffer.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace GIF {

using TGifPixelSource = std::uint8_t (*)(int x, int y);

struct TGifColor {
    std::uint8_t Red = 0, Green = 0, Blue = 0;
};

extern TGifPixelSource GifPixelSource;
extern std::array<TGifColor, 256> GifPalette;
extern bool GifPaletteSet;

constexpr int MaxSide = 65535;  // the format's limit for either side [pixels]

// Writes the rectangle x1..x2, y1..y2 (both included) to the file name. The bytes go to a
// temporary file beside it, which replaces name only when complete. Throws
// RunTime::EInOutError (German text naming the file and the reason) on any failure or on
// an empty rectangle; then no file of either name is left behind and name keeps its bytes.
void WriteGifRect(const std::string& name, int x1, int y1, int x2, int y2);

// The same bytes into memory.
std::vector<std::uint8_t> WriteGifRectToMemory(int x1, int y1, int x2, int y2);

} // namespace GIF
