// TColor: a 32-bit color laid out as $00BBGGRR (red in the low byte), the program's own
// color value; TPixel: a pixel of the canvas, 0xFFRRGGBB (red in the third byte, opaque),
// the layout a window system shows without converting. They meet only here.
#pragma once

#include <cstdint>

namespace Platform {

using TColor = std::uint32_t;
using TPixel = std::uint32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;

// A plain RGB value comes back unchanged; the top byte (system-color flags) is dropped.
constexpr TColor ColorToRGB(TColor color) { return color & 0xFFFFFF; }

constexpr TPixel ToPixel(TColor c)
{
    return 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}

constexpr TColor FromPixel(TPixel q)
{
    return ((q >> 16) & 0xFFu) | (q & 0xFF00u) | ((q & 0xFFu) << 16);
}

} // namespace Platform
