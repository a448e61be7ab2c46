// The canvas's image and its pixels: resizing, reading and writing single pixels, filling
// rectangles with the brush, and the raster operations of the sixteen pen modes that the
// shapes use. Every change is reported through Changed, clipped to the image.
#include "platform/Canvas.h"
#include "platform/CanvasRaster.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <utility>
#include <vector>

#ifdef __linux__
#include <sys/mman.h>
#endif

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
        std::fill(row + x0, row + x1 + 1, 0xFF000000u | color);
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

namespace {

#ifdef __linux__
// Touches each huge page of fresh memory once, in order, in this thread, as long as a page
// comes at once: memory given back a moment ago (by this program's previous image, say) is
// taken again fastest on the processor that gave it back. Where guest memory is backed by its
// host only when first used (a virtual machine that hands free memory back), a page can
// instead take some milliseconds, and the host serves threads side by side: once one page is
// that slow the remaining pages are shared among a few threads (a thread that cannot be
// started leaves its pages to this one). An 8 MB image, the start's canvas or the window's
// copy of it, took up to 30 ms so, page after page.
void TouchHugePages(unsigned char* pixels, std::size_t pages, std::size_t pageBytes)
{
    constexpr auto SlowPage = std::chrono::milliseconds(1);
    constexpr std::size_t MaxThreads = 4;
    const auto touch = [pixels, pageBytes](std::size_t first, std::size_t end) {
        for (std::size_t page = first; page < end; ++page)
            static_cast<volatile unsigned char*>(pixels)[page * pageBytes] = 0;
    };
    std::size_t next = 0;
    while (next < pages) {
        const auto start = std::chrono::steady_clock::now();
        touch(next, next + 1);
        ++next;
        if (std::chrono::steady_clock::now() - start > SlowPage)
            break;
    }
    const std::size_t rest = pages - next, parts = std::min(rest, MaxThreads);
    const auto partStart = [next, rest, parts](std::size_t part) { return next + rest * part / parts; };
    std::vector<std::thread> helpers;
    std::size_t started = 1;
    try {
        helpers.reserve(parts > 0 ? parts - 1 : 0);
        for (; started < parts; ++started)
            helpers.emplace_back(touch, partStart(started), partStart(started + 1));
    } catch (...) {
    }
    if (parts > 0)
        touch(partStart(0), partStart(1));
    for (std::size_t part = started; part < parts; ++part)
        touch(partStart(part), partStart(part + 1));
    for (std::thread& helper : helpers)
        helper.join();
}
#endif

} // namespace

TRect Intersected(const TRect& a, const TRect& b)
{
    return {std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
            std::min(a.Bottom, b.Bottom)};
}

void TPixelImage::TRelease::operator()(TPixel* pixels) const
{
    std::free(pixels);
}

TPixelImage::TPixelImage(const TPixelImage& other)
{
    *this = other;
}

TPixelImage& TPixelImage::operator=(const TPixelImage& other)
{
    if (this == &other)
        return *this;
    if (other.Null()) {
        *this = TPixelImage();
        return *this;
    }
    TPixelImage copy = NewPixelImage(other.Width, other.Height);
    if (!copy.Null())
        std::memcpy(copy.Pixels.get(), other.Pixels.get(), other.BytesPerLine() * static_cast<std::size_t>(other.Height));
    *this = std::move(copy);
    return *this;
}

bool operator==(const TPixelImage& a, const TPixelImage& b)
{
    if (a.Width != b.Width || a.Height != b.Height || a.Null() != b.Null())
        return false;
    return a.Null() ||
           std::memcmp(a.Pixels.get(), b.Pixels.get(), a.BytesPerLine() * static_cast<std::size_t>(a.Height)) == 0;
}

void Fill(TPixelImage& image, TPixel pixel)
{
    if (!image.Null())
        std::fill(image.Pixels.get(), image.Pixels.get() + static_cast<std::size_t>(image.Width) * image.Height, pixel);
}

// An image on huge memory pages where the system offers them: a slanted line touches
// rows far apart, each on a page of its own otherwise, and finding the pages cost more than
// drawing. The pixels are the same either way.
// Sizes are counted in 64 bits: on a 32-bit machine a large canvas exceeds the address space,
// and is then refused with a null image.
TPixelImage NewPixelImage(int width, int height)
{
    TPixelImage image;
    if (width <= 0 || height <= 0)
        return image;
    const std::uint64_t bytesPerLine = static_cast<std::uint64_t>(width) * sizeof(TPixel);
    const std::uint64_t bytes = bytesPerLine * static_cast<std::uint64_t>(height);
    if (bytesPerLine > INT_MAX || bytes > PTRDIFF_MAX)
        return image;
    void* pixels = nullptr;
#ifdef __linux__
    constexpr std::uint64_t hugePage = std::uint64_t{2} << 20;
    const std::uint64_t allocated = (bytes + hugePage - 1) / hugePage * hugePage;
    if (bytes >= hugePage && allocated <= PTRDIFF_MAX) {
        pixels = std::aligned_alloc(hugePage, static_cast<std::size_t>(allocated));
        if (pixels) {
            madvise(pixels, static_cast<std::size_t>(allocated), MADV_HUGEPAGE);
            TouchHugePages(static_cast<unsigned char*>(pixels), static_cast<std::size_t>(allocated / hugePage),
                           static_cast<std::size_t>(hugePage));
        }
    }
#endif
    if (!pixels)
        pixels = std::malloc(static_cast<std::size_t>(bytes));
    if (!pixels)
        return image;
    image.Pixels.reset(static_cast<TPixel*>(pixels));
    image.Width = width;
    image.Height = height;
    return image;
}

void ResizeCanvas(TCanvas& canvas, int width, int height)
{
    TPixelImage image = NewPixelImage(std::max(width, 0), std::max(height, 0));
    Fill(image, ToPixel(clWhite));
    if (!canvas.Image.Null() && !image.Null()) {
        const int rows = std::min(image.Height, canvas.Image.Height);
        const std::size_t rowBytes =
            static_cast<std::size_t>(std::min(image.Width, canvas.Image.Width)) * sizeof(TPixel);
        for (int y = 0; y < rows; ++y)
            std::memcpy(image.Row(y), canvas.Image.Row(y), rowBytes);
    }
    canvas.Image = std::move(image);
    Raster::TouchedBox all;
    all.Add(0, 0, canvas.Image.Width - 1);
    all.Add(canvas.Image.Height - 1, 0, canvas.Image.Width - 1);
    Raster::Report(canvas, all);
}

TColor GetPixel(const TCanvas& canvas, int x, int y)
{
    if (!canvas.Image.Valid(x, y))
        return clWhite;
    return FromPixel(canvas.Image.Pixel(x, y));
}

void SetPixel(TCanvas& canvas, int x, int y, TColor color)
{
    if (!canvas.Image.Valid(x, y))
        return;
    Raster::CombineRun(Raster::Pixels(canvas.Image), y, x, x, ToPixel(color), pmCopy);
    Raster::TouchedBox box;
    box.Add(y, x, x);
    Raster::Report(canvas, box);
}

void FillRect(TCanvas& canvas, int left, int top, int right, int bottom)
{
    if (canvas.Brush.Style == bsClear)
        return;
    const TPixel color = ToPixel(canvas.Brush.Color);
    const int y0 = std::max(top, 0);
    const int y1 = std::min(bottom, canvas.Image.Height);
    Raster::TouchedBox box;
    const Raster::Pixels pixels(canvas.Image);
    for (int y = y0; y < y1; ++y) {
        Raster::CombineRun(pixels, y, left, std::int64_t{right} - 1, color, pmCopy);
        box.Add(y, left, std::int64_t{right} - 1);
    }
    Raster::Report(canvas, box);
}

} // namespace Platform
