// A strict decoder of a GIF image's LZW code stream (8-bit pixels), for judging the writer:
// it refuses every stream that a lenient decoder might still make something of. Depends on
// nothing but the standard library, so that the fuzzers can use it as well.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace StrictLzw {

struct TDecoded {
    std::string Error;                 // empty when the stream conforms
    std::vector<std::uint8_t> Pixels;  // as far as decoded
    int EndCodeWidth = 0;              // the width at which the end code was read [bits]
    std::size_t BitsRead = 0;          // up to and including the end code
    int Clears = 0;                    // clear codes after the first
};

// Decodes data (the sub-blocks' bytes joined, without count bytes) of an image of
// pixelCount pixels. The stream must begin with a clear code, hold only codes that the
// decoder knows at that point, give exactly pixelCount pixels, and end with the end code,
// read at the decoder's width: 9 bits after a clear, one more each time the next free code
// reaches 512, 1024 and 2048. The end code must lie wholly in the data, in its last byte,
// and the bits after it must be zero.
TDecoded Decode(const std::vector<std::uint8_t>& data, std::size_t pixelCount);

} // namespace StrictLzw
