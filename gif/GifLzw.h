// The image data of one GIF image: the pixels of a rectangle, row by row, turned into one
// LZW code stream (8-bit pixels, codes of 9 to 12 bits) and cut into data sub-blocks.
// Used by the still picture and the animation; the bytes go to the sink given.
#pragma once

#include "gif/GIF.h"
#include "gif/GifSink.h"

namespace GIF {

constexpr int ClearCode = 256;
constexpr int EndCode = 257;

// One image: where its pixels are read and how large it is.
struct TGifImage {
    TGifRowSource RowSource = nullptr;      // preferred, as in TGifJob
    TGifPixelSource PixelSource = nullptr;
    int Left = 0, Top = 0;                  // source position of the top-left pixel [pixels]
    int Width = 0, Height = 0;              // 1 .. MaxSide [pixels]
};

// The minimum code size byte, the sub-blocks of the code stream (clear code, every pixel,
// the last string and the end code); the block terminator is the caller's.
void WriteImageData(TGifSink& sink, const TGifImage& image);

} // namespace GIF
