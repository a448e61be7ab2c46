// The blocks of a GIF file that the still picture and the animation share: numbers and
// bytes into the open sink, the logical screen with its flags, the global color table from
// GifPalette, an image descriptor for the image set in GifLzw.h, and that image's data.
#pragma once

#include <cstdint>

namespace GIF {

void PutByteDirect(std::uint8_t byte);
// 16-bit numbers are little-endian and hold the low 16 bits.
void PutWord(int value);

// "GIF" and version ("87a" or "89a"), the screen size, a 256-entry global table, unsorted,
// background index 0, no aspect ratio.
void WriteLogicalScreen(const char* version, int width, int height);
void WriteGifPalette();
// The image of ImageWidth x ImageHeight pixels placed at (left, top) of the logical screen;
// no local color table, not interlaced.
void WriteImageDescriptor(int left, int top);
// The image's LZW data after StartCodeStream: minimum code size and the sub-blocks of the
// code stream with its last string and end code; the block terminator is the caller's.
void WriteImageData();

} // namespace GIF
