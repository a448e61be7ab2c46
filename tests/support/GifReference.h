// A plain transcription of the writer's algorithm, step by step and slow: three separate
// tables, one bit at a time, one call of the pixel function per pixel. The fast writer must
// give exactly its bytes.
#pragma once

#include "gif/GIF.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace GifReference {

struct TEvents {
    std::vector<long> WidthFull;     // pixel counts after which the next code is the width's last
    std::vector<long> WidthChanges;  // pixel counts after which the code width grew
    std::vector<long> Clears;        // pixel counts after which a clear code was written
};

// The file for a width x height image of the pixels pixel(column, row).
std::vector<std::uint8_t> Write(int width, int height,
                                const std::function<std::uint8_t(int, int)>& pixel,
                                const std::array<GIF::TGifColor, 256>& palette,
                                TEvents* events = nullptr);

} // namespace GifReference
