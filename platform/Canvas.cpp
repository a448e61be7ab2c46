// The canvas's image and its pixels: resizing, reading and writing single pixels, filling
// rectangles with the brush, and the raster operations of the sixteen pen modes that the
// shapes use. Every change is reported through Changed, clipped to the image.
#include "platform/Canvas.h"
#include "platform/CanvasRaster.h"

#include <QPainter>
#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <thread>
#include <utility>
#include <vector>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace Platform {

namespace Raster {

namespace {

// The pixel value that pen mode makes of s (the drawn color) over d; both are Qt's
// 0xAARRGGBB values, the result is opaque. Every mode is a bitwise operation, so it acts on
// each channel alike whatever order the channels are stored in. Inlined into each mode's own
// loop below.
inline QRgb CombineBits(TPenMode mode, QRgb s, QRgb d)
{
    QRgb r = d;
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
void CombineEach(QRgb* first, QRgb* last, QRgb color)
{
    for (; first <= last; ++first)
        *first = CombineBits(Mode, color, *first);
}

using CombineLoop = void (*)(QRgb*, QRgb*, QRgb);

template <std::size_t... Modes>
constexpr std::array<CombineLoop, sizeof...(Modes)> CombineLoops(std::index_sequence<Modes...>)
{
    return {&CombineEach<static_cast<TPenMode>(Modes)>...};
}

constexpr auto Loops = CombineLoops(std::make_index_sequence<pmNotXor + 1>());

} // namespace

Pixels::Pixels(QImage& image)
    : Bits(image.bits()), BytesPerLine(image.bytesPerLine()), Width(image.width()), Height(image.height())
{
}

void CombineRun(const Pixels& image, std::int64_t y, std::int64_t x0, std::int64_t x1, QRgb color,
                TPenMode mode)
{
    if (y < 0 || y >= image.Height)
        return;
    x0 = std::max<std::int64_t>(x0, 0);
    x1 = std::min<std::int64_t>(x1, image.Width - 1);
    if (x0 > x1 || mode == pmNop)
        return;
    auto* row = reinterpret_cast<QRgb*>(image.Bits + y * image.BytesPerLine);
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
    const std::int64_t right = std::min<std::int64_t>(box.Right, canvas.Image.width() - 1);
    const std::int64_t bottom = std::min<std::int64_t>(box.Bottom, canvas.Image.height() - 1);
    if (left > right || top > bottom)
        return;
    canvas.Changed(QRect(QPoint(static_cast<int>(left), static_cast<int>(top)),
                         QPoint(static_cast<int>(right), static_cast<int>(bottom))));
}

} // namespace Raster

namespace {

void FreePixels(void* pixels)
{
    std::free(pixels);
}

#ifdef __linux__
// Touches each huge page of fresh memory once, the pages shared among a few threads. Where
// guest memory is backed by its host only when first used (a virtual machine), the first
// touch of a 2 MB page can take some milliseconds, and the host serves the threads side by
// side: the start's canvas and the window's copy of it (four pages each at 1920 x 1080) took
// up to 30 ms apiece touched one page after the other. If a thread cannot be started, this
// thread touches its pages.
void TouchHugePages(uchar* pixels, std::size_t pages, std::size_t pageBytes)
{
    constexpr std::size_t MaxThreads = 4;
    const std::size_t parts = std::min(pages, MaxThreads);
    const auto touch = [pixels, pages, parts, pageBytes](std::size_t part) {
        for (std::size_t page = pages * part / parts; page < pages * (part + 1) / parts; ++page)
            static_cast<volatile uchar*>(pixels)[page * pageBytes] = 0;
    };
    std::vector<std::thread> helpers;
    std::size_t started = 1;
    try {
        helpers.reserve(parts - 1);
        for (; started < parts; ++started)
            helpers.emplace_back(touch, started);
    } catch (...) {
    }
    touch(0);
    for (std::size_t part = started; part < parts; ++part)
        touch(part);
    for (std::thread& helper : helpers)
        helper.join();
}
#endif

} // namespace

// An image on huge memory pages where the system offers them: a slanted line touches
// rows far apart, each on a page of its own otherwise, and finding the pages cost more than
// drawing. The pixels are the same either way.
// Sizes are counted in 64 bits: on a 32-bit machine a large canvas exceeds the address space,
// and is then left to QImage, which refuses it with a null image.
QImage NewPixelImage(int width, int height)
{
#ifdef __linux__
    constexpr std::uint64_t hugePage = std::uint64_t{2} << 20;
    const std::uint64_t bytesPerLine = static_cast<std::uint64_t>(width) * 4;
    const std::uint64_t bytes = bytesPerLine * static_cast<std::uint64_t>(height);
    const std::uint64_t allocated = (bytes + hugePage - 1) / hugePage * hugePage;
    if (bytes >= hugePage && bytesPerLine <= INT_MAX && allocated <= PTRDIFF_MAX) {
        if (void* pixels = std::aligned_alloc(hugePage, static_cast<std::size_t>(allocated))) {
            madvise(pixels, static_cast<std::size_t>(allocated), MADV_HUGEPAGE);
            TouchHugePages(static_cast<uchar*>(pixels), static_cast<std::size_t>(allocated / hugePage),
                           static_cast<std::size_t>(hugePage));
            return QImage(static_cast<uchar*>(pixels), width, height, static_cast<qsizetype>(bytesPerLine),
                          QImage::Format_RGB32, FreePixels, pixels);
        }
    }
#endif
    return QImage(width, height, QImage::Format_RGB32);
}

void ResizeCanvas(TCanvas& canvas, int width, int height)
{
    QImage image = NewPixelImage(std::max(width, 0), std::max(height, 0));
    image.fill(ToQRgb(clWhite));
    if (!canvas.Image.isNull() && !image.isNull()) {
        QPainter painter(&image);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(0, 0, canvas.Image.convertToFormat(QImage::Format_RGB32));
    }
    canvas.Image = image;
    Raster::TouchedBox all;
    all.Add(0, 0, image.width() - 1);
    all.Add(image.height() - 1, 0, image.width() - 1);
    Raster::Report(canvas, all);
}

TColor GetPixel(const TCanvas& canvas, int x, int y)
{
    if (!canvas.Image.valid(x, y))
        return clWhite;
    return FromQRgb(canvas.Image.pixel(x, y));
}

void SetPixel(TCanvas& canvas, int x, int y, TColor color)
{
    if (!canvas.Image.valid(x, y))
        return;
    Raster::CombineRun(Raster::Pixels(canvas.Image), y, x, x, ToQRgb(color), pmCopy);
    Raster::TouchedBox box;
    box.Add(y, x, x);
    Raster::Report(canvas, box);
}

void FillRect(TCanvas& canvas, int left, int top, int right, int bottom)
{
    if (canvas.Brush.Style == bsClear)
        return;
    const QRgb color = ToQRgb(canvas.Brush.Color);
    const int y0 = std::max(top, 0);
    const int y1 = std::min(bottom, canvas.Image.height());
    Raster::TouchedBox box;
    const Raster::Pixels pixels(canvas.Image);
    for (int y = y0; y < y1; ++y) {
        Raster::CombineRun(pixels, y, left, std::int64_t{right} - 1, color, pmCopy);
        box.Add(y, left, std::int64_t{right} - 1);
    }
    Raster::Report(canvas, box);
}

} // namespace Platform
