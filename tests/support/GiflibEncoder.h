// giflib's encoder as the yardstick for our writer's bytes and speed: the same indices
// through EGifPutLine, row by row, into memory.
#pragma once

#include "gif/GIF.h"

#include <array>
#include <cstdint>
#include <vector>

namespace GiflibEncoder {

// The GIF file of width x height indices (rows from the top) with the given global color
// table, into out (emptied first; its capacity is kept). Returns giflib's error code, 0 when
// all went well.
int Encode(int width, int height, const std::uint8_t* pixels,
           const std::array<GIF::TGifColor, 256>& palette, std::vector<std::uint8_t>& out);

} // namespace GiflibEncoder
