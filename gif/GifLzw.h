// The image data of one GIF image: the pixels of a rectangle, row by row, turned into one
// LZW code stream (pixels of 2 to 8 bits, codes of up to 12 bits) and cut into data
// sub-blocks.
// Used by the still picture and the animation; the bytes go to the sink given.
#pragma once

#include "gif/GIF.h"
#include "gif/GifSink.h"

#include <cstddef>
#include <cstdint>
#include <functional>

namespace GIF {

// One image: where its pixels are read and how large it is.
struct TGifImage {
    // The pixel supply: Pixels when set (Height rows of Width indices), else RowSource when
    // set, else PixelSource, as in TGifJob.
    const std::uint8_t* Pixels = nullptr;
    std::function<void(int x, int y, int count, std::uint8_t* row)> RowSource;
    TGifPixelSource PixelSource = nullptr;
    int Left = 0, Top = 0;                  // source position of the top-left pixel [pixels]
    int Width = 0, Height = 0;              // 1 .. MaxSide [pixels]
    // 2 .. 8: every pixel is below 2 to this power; codes start one bit wider.
    int MinCodeSize = 8;
    // For a trial that is of no use once it is longer: the writing stops, at the end of a
    // row, as soon as more bytes than this came out.
    std::size_t GiveUpBeyond = SIZE_MAX;
};

// The minimum code size byte, the sub-blocks of the code stream (clear code, every pixel,
// the last string and the end code); the block terminator is the caller's. False when it
// gave up (image.GiveUpBeyond), the bytes put so far then being of no use.
bool WriteImageData(TGifSink& sink, const TGifImage& image);

} // namespace GIF
