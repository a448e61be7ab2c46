// The blocks of a GIF file that the still picture and the animation share: numbers and
// bytes into a sink, the logical screen with its flags, the global color table and an
// image descriptor; the image data itself comes from GifLzw.h.
#pragma once

#include "gif/GIF.h"
#include "gif/GifSink.h"

#include <array>
#include <cstdint>

namespace GIF {

void PutByteDirect(TGifSink& sink, std::uint8_t byte);
// 16-bit numbers are little-endian and hold the low 16 bits.
void PutWord(TGifSink& sink, int value);

// "GIF" and version ("87a" or "89a"), the screen size, a 256-entry global table, unsorted,
// background index 0, no aspect ratio.
void WriteLogicalScreen(TGifSink& sink, const char* version, int width, int height);
// The table as it is written: red, green, blue of each entry.
std::array<std::uint8_t, 3 * 256> PaletteBytes(const TGifPalette& palette);
void WriteGifPalette(TGifSink& sink, const TGifPalette& palette);
// An image of width x height pixels placed at (left, top) of the logical screen; no local
// color table, not interlaced.
void WriteImageDescriptor(TGifSink& sink, int left, int top, int width, int height);

} // namespace GIF
