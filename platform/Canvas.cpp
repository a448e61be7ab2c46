// The canvas's image and its pixels: resizing, reading and writing single pixels, filling
// rectangles with the brush, and the raster operations of the sixteen pen modes that the
// shapes use. Every change is reported through Changed, clipped to the image.
#include "platform/Canvas.h"
#include "platform/CanvasRaster.h"

#include <QPainter>
#include <algorithm>
#include <array>
#include <chrono>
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
// Touches each huge page of fresh memory once, in order, in this thread, as long as a page
// comes at once: memory given back a moment ago (by this program's previous image, say) is
// taken again fastest on the processor that gave it back. Where guest memory is backed by its
// host only when first used (a virtual machine that hands free memory back), a page can
// instead take some milliseconds, and the host serves threads side by side: once one page is
// that slow the remaining pages are shared among a few threads (a thread that cannot be
// started leaves its pages to this one). An 8 MB image, the start's canvas or the window's
// copy of it, took up to 30 ms so, page after page.
void TouchHugePages(uchar* pixels, std::size_t pages, std::size_t pageBytes)
{
    constexpr auto SlowPage = std::chrono::milliseconds(1);
    constexpr std::size_t MaxThreads = 4;
    const auto touch = [pixels, pageBytes](std::size_t first, std::size_t end) {
        for (std::size_t page = first; page < end; ++page)
            static_cast<volatile uchar*>(pixels)[page * pageBytes] = 0;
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
