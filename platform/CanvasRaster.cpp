// The raster operations of the sixteen pen modes, one horizontal run at a time, and the
// reports of what a figure touched.
#include "platform/CanvasRaster.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <utility>

namespace Platform {

namespace Raster {

namespace {

// The pixel value that pen mode makes of s (the drawn color) over d; both are canvas
// pixels (0xFFRRGGBB), the result is opaque. Every mode is a bitwise operation, so it acts on
// each channel alike whatever order the channels are stored in. Inlined into each mode's own
// loop below.
inline TPixel CombineBits(TPenMode mode, TPixel s, TPixel d)
{
    TPixel r = d;
    switch (mode) {
    case pmBlack: r = 0; break;
    case pmWhite: r = 0xFFFFFFFFu; break;
    case pmNop: r = d; break;
    case pmNot: r = ~d; break;
    case pmCopy: r = s; break;
    case pmNotCopy: r = ~s; break;
    case pmMergePenNot: r = s | ~d; break;
    case pmMaskPenNot: r = s & ~d; break;
    case pmMergeNotPen: r = ~s | d; break;
    case pmMaskNotPen: r = ~s & d; break;
    case pmMerge: r = s | d; break;
    case pmNotMerge: r = ~(s | d); break;
    case pmMask: r = s & d; break;
    case pmNotMask: r = ~(s & d); break;
    case pmXor: r = s ^ d; break;
    case pmNotXor: r = ~(s ^ d); break;
    }
    return 0xFF000000u | r;
}

// One loop per mode, so that the mode is not decided again for every pixel.
template <TPenMode Mode>
void CombineEach(TPixel* first, TPixel* last, TPixel color)
{
    for (; first <= last; ++first)
        *first = CombineBits(Mode, color, *first);
}

using CombineLoop = void (*)(TPixel*, TPixel*, TPixel);

template <std::size_t... Modes>
constexpr std::array<CombineLoop, sizeof...(Modes)> CombineLoops(std::index_sequence<Modes...>)
{
    return {&CombineEach<static_cast<TPenMode>(Modes)>...};
}

constexpr auto Loops = CombineLoops(std::make_index_sequence<pmNotXor + 1>());

} // namespace

Pixels::Pixels(TPixelImage& image)
    : Bits(reinterpret_cast<unsigned char*>(image.Pixels.get())),
      BytesPerLine(static_cast<std::ptrdiff_t>(image.BytesPerLine())), Width(image.Width), Height(image.Height)
{
}

void FillRun(TPixel* out, std::size_t count, TPixel pixel)
{
    // Below this many pixels the call into the library costs more than it saves.
    constexpr std::size_t ByteFillFrom = 64;
    const auto byte = static_cast<unsigned char>(pixel);
    if (count >= ByteFillFrom && pixel == TPixel{byte} * 0x01010101u)
        std::memset(out, byte, count * sizeof(TPixel));
    else
        std::fill_n(out, count, pixel);
}

void CombineRun(const Pixels& image, std::int64_t y, std::int64_t x0, std::int64_t x1, TPixel color,
                TPenMode mode)
{
    if (y < 0 || y >= image.Height)
        return;
    x0 = std::max<std::int64_t>(x0, 0);
    x1 = std::min<std::int64_t>(x1, image.Width - 1);
    if (x0 > x1 || mode == pmNop)
        return;
    auto* row = reinterpret_cast<TPixel*>(image.Bits + y * image.BytesPerLine);
    if (mode == pmCopy)
        FillRun(row + x0, static_cast<std::size_t>(x1 - x0 + 1), 0xFF000000u | color);
    else if (mode >= pmBlack && mode <= pmNotXor)
        Loops[mode](row + x0, row + x1, color);
    else
        for (std::int64_t x = x0; x <= x1; ++x)
            row[x] = CombineBits(mode, color, row[x]);
}

void PrefetchPixel(const Pixels& image, std::int64_t y, std::int64_t x)
{
    if (y < 0 || y >= image.Height)
        return;
    x = std::clamp<std::int64_t>(x, 0, std::max<std::int64_t>(image.Width - 1, 0));
#if defined(__GNUC__)
    __builtin_prefetch(image.Bits + y * image.BytesPerLine + x * 4, 1);
#endif
}

void TouchedBox::Add(std::int64_t y, std::int64_t x0, std::int64_t x1)
{
    if (x0 > x1)
        return;
    if (Right < Left) {
        Left = x0, Right = x1, Top = Bottom = y;
        return;
    }
    Left = std::min(Left, x0);
    Right = std::max(Right, x1);
    Top = std::min(Top, y);
    Bottom = std::max(Bottom, y);
}

void Report(const TCanvas& canvas, const TouchedBox& box)
{
    if (!canvas.Changed || box.Right < box.Left)
        return;
    const std::int64_t left = std::max<std::int64_t>(box.Left, 0);
    const std::int64_t top = std::max<std::int64_t>(box.Top, 0);
    const std::int64_t right = std::min<std::int64_t>(box.Right, canvas.Image.Width - 1);
    const std::int64_t bottom = std::min<std::int64_t>(box.Bottom, canvas.Image.Height - 1);
    if (left > right || top > bottom)
        return;
    canvas.Changed(TRect{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right),
                         static_cast<int>(bottom)});
}

} // namespace Raster

} // namespace Platform
