// The image data of one GIF file: the pixels of the rectangle, row by row, turned into one
// LZW code stream (8-bit pixels, codes of 9 to 12 bits) and cut into data sub-blocks.
// Used by the file layer in GIF.cpp; the bytes go to the open sink.
#pragma once

namespace GIF {

constexpr int ClearCode = 256;
constexpr int EndCode = 257;

// The image, set by WriteGifRect before the stream starts.
extern int RectLeft, RectTop;        // source position of the top-left pixel [pixels]
extern int ImageWidth, ImageHeight;  // 1 .. MaxSide [pixels]

// No pixel taken yet, no bits waiting, an empty sub-block and an empty string table.
void StartCodeStream();
// The minimum code size byte, the clear code, and every pixel of the image.
void CompressImage();
// The last string's code and the end code, at the width at which a decoder reads each.
void WriteLastCodes();
// The bits still waiting (padded with zeros) and the last, partly filled sub-block.
void FlushCodes();

} // namespace GIF
