// The canvas's image and its pixels: made on huge pages, resized, single pixels read and
// written, rectangles filled with the brush. Every change is reported through Changed,
// clipped to the image.
#include "platform/Canvas.h"
#include "platform/CanvasRaster.h"
#include "platform/Pages.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <utility>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace Platform {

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
        Raster::FillRun(image.Pixels.get(), static_cast<std::size_t>(image.Width) * image.Height, pixel);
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
    constexpr std::uint64_t hugePage = Pages::HugePageBytes;
    const std::uint64_t allocated = (bytes + hugePage - 1) / hugePage * hugePage;
    if (bytes >= hugePage && allocated <= PTRDIFF_MAX) {
        pixels = std::aligned_alloc(hugePage, static_cast<std::size_t>(allocated));
        if (pixels) {
            madvise(pixels, static_cast<std::size_t>(allocated), MADV_HUGEPAGE);
            Pages::TouchFreshHugePages(static_cast<unsigned char*>(pixels), static_cast<std::size_t>(allocated / hugePage));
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

namespace {

TPixelImage NewWhiteImage(int width, int height)
{
    TPixelImage image = NewPixelImage(std::max(width, 0), std::max(height, 0));
    Fill(image, ToPixel(clWhite));
    return image;
}

} // namespace

void ResizeCanvas(TCanvas& canvas, int width, int height)
{
    ResizeCanvas(canvas, NewWhiteImage(width, height));
}

std::future<TPixelImage> StartWhiteImage(int width, int height)
{
    const auto make = [width, height] { return NewWhiteImage(width, height); };
#ifndef __EMSCRIPTEN__  // the page runs without threads
    try {
        return std::async(std::launch::async, make);
    } catch (const std::system_error&) {
        // No thread to spare: made when it is asked for.
    }
#endif
    return std::async(std::launch::deferred, make);
}

void ResizeCanvas(TCanvas& canvas, TPixelImage image)
{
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
