// The sixteen standard colors as 6-bit intensities (0..63), in the order of the graphics
// library's color variables (Black, Blue, Green, ... White). Plain C++: the color model and
// the GIF writer's default table both take them from here.
#pragma once

#include <array>
#include <cstdint>

namespace Platform {

struct TStandardColor {
    std::uint8_t Red, Green, Blue;  // 6-bit intensities, 0..63
};

inline constexpr std::array<TStandardColor, 16> StandardPalette{{
    {0, 0, 0},    {0, 0, 40},   {0, 40, 0},   {0, 40, 40},   {40, 7, 7},   {40, 0, 40},
    {40, 30, 0},  {49, 49, 49}, {26, 26, 26}, {0, 0, 63},    {9, 63, 9},   {0, 63, 63},
    {63, 10, 10}, {44, 0, 63},  {63, 63, 18}, {63, 63, 63},
}};

} // namespace Platform
