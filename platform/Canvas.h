// The drawing surface: a backing image the size of the screen, with one pen, one brush and
// one font shared by every operation; its pixels, single ones and filled rectangles. The
// shapes (CanvasShapes.h), the triangle fill (CanvasTriangle.h) and text (CanvasText.h) draw
// on it. Lines and ellipses are rasterised by the program, pixel by pixel, so that every pen
// mode (copy, exclusive-or, ...) combines each covered pixel exactly once; drawing a figure
// twice in exclusive-or mode restores every pixel. Text is rasterised by the
// front end (FrontEnd::Current.DrawText), always in copy mode and without antialiasing. Every
// operation reports the rectangles it touched through Changed (a long slanted line as a stack
// of small ones), so that the window repaints only those. No window system's type appears
// here: the pixels are a plain buffer that a front end shows as it is.
#pragma once

#include "platform/Color.h"

#include <cstddef>
#include <cstdint>
#include <future>
#include <memory>
#include <string>

namespace Platform {

// Pen modes in the classic order; the ordinal is what SetPenMode passes.
enum TPenMode : int {
    pmBlack, pmWhite, pmNop, pmNot, pmCopy, pmNotCopy, pmMergePenNot, pmMaskPenNot,
    pmMergeNotPen, pmMaskNotPen, pmMerge, pmNotMerge, pmMask, pmNotMask, pmXor, pmNotXor
};
enum TPenStyle : int { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
enum TBrushStyle : int { bsSolid, bsClear };

struct TPen {
    TColor Color = clBlack;
    TPenMode Mode = pmCopy;
    int Width = 1;          // pixels
    TPenStyle Style = psSolid;
};

struct TBrush {
    TColor Color = clWhite;
    TBrushStyle Style = bsSolid;
};

struct TFont {
    std::string Name = "System";  // family, Windows-1252
    int PixelHeight = 13;         // character height in pixels (a point size is converted at 96 dpi)
    bool Bold = false;
    bool FixedPitch = true;
    TColor Color = clBlack;
};

// A rectangle of pixels, both corners included; empty when Right < Left or Bottom < Top.
struct TRect {
    int Left = 0, Top = 0, Right = -1, Bottom = -1;

    int Width() const { return Right - Left + 1; }
    int Height() const { return Bottom - Top + 1; }
    bool Empty() const { return Right < Left || Bottom < Top; }
    bool Contains(int x, int y) const { return x >= Left && x <= Right && y >= Top && y <= Bottom; }
    friend bool operator==(const TRect&, const TRect&) = default;
};
// Where both overlap; empty when they do not.
TRect Intersected(const TRect& a, const TRect& b);
// The rectangle at (left, top) of width x height pixels.
constexpr TRect RectOfSize(int left, int top, int width, int height)
{
    return {left, top, left + width - 1, top + height - 1};
}

// The canvas's pixels: Width x Height TPixel values (0xFFRRGGBB, opaque), row after row with
// no gap between rows, so that a front end can show them as they are (Qt's Format_RGB32). A
// copy copies the pixels. An image that could not be made (too large for the memory or the
// address space) is null: no pixels, size 0 x 0.
struct TPixelImage {
    // Gives the pixels back to the heap they were taken from (std::free: they come from
    // std::aligned_alloc on huge pages, or std::malloc).
    struct TRelease {
        void operator()(TPixel* pixels) const;
    };
    std::unique_ptr<TPixel[], TRelease> Pixels;
    int Width = 0, Height = 0;

    TPixelImage() = default;
    TPixelImage(const TPixelImage& other);
    TPixelImage& operator=(const TPixelImage& other);
    TPixelImage(TPixelImage&&) noexcept = default;
    TPixelImage& operator=(TPixelImage&&) noexcept = default;

    bool Null() const { return Pixels == nullptr; }
    TRect Rect() const { return {0, 0, Width - 1, Height - 1}; }
    bool Valid(int x, int y) const { return x >= 0 && y >= 0 && x < Width && y < Height; }
    TPixel* Row(int y) { return Pixels.get() + static_cast<std::size_t>(y) * static_cast<std::size_t>(Width); }
    const TPixel* Row(int y) const
    {
        return Pixels.get() + static_cast<std::size_t>(y) * static_cast<std::size_t>(Width);
    }
    TPixel Pixel(int x, int y) const { return Row(y)[x]; }
    std::size_t BytesPerLine() const { return static_cast<std::size_t>(Width) * sizeof(TPixel); }
    friend bool operator==(const TPixelImage& a, const TPixelImage& b);
};

// Every pixel of the image set to pixel.
void Fill(TPixelImage& image, TPixel pixel);

struct TCanvas {
    TPen Pen;
    TBrush Brush;
    TFont Font;
    TPixelImage Image;                          // never antialiased
    void (*Changed)(const TRect&) = nullptr;    // told of every touched rectangle, clipped to the image
};

// An uninitialised image of width x height pixels, on huge memory pages where the system
// offers them (as the canvas's own image is), each of its pages already in memory; null when
// the memory or the address space cannot hold it.
TPixelImage NewPixelImage(int width, int height);

// Sets the backing image to width x height pixels, keeping what lies inside both the
// old and the new size; new area is white.
void ResizeCanvas(TCanvas& canvas, int width, int height);

// A white image of width x height pixels as ResizeCanvas makes it, made in a thread of its
// own where one can be started: a fresh 8 MB takes milliseconds where the system has to find
// its pages first, which the caller can spend on other work meanwhile.
std::future<TPixelImage> StartWhiteImage(int width, int height);

// ResizeCanvas to white's size, with white (all of it white, from StartWhiteImage) as the new
// image rather than one made now.
void ResizeCanvas(TCanvas& canvas, TPixelImage white);

// Pixels outside the image read as white and are not written.
TColor GetPixel(const TCanvas& canvas, int x, int y);
void SetPixel(TCanvas& canvas, int x, int y, TColor color);

// Fills [left, right) x [top, bottom) with the brush color; the pen takes no part.
void FillRect(TCanvas& canvas, int left, int top, int right, int bottom);

} // namespace Platform
