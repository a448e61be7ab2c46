// The copy of what the window shows and the region a repaint hands the display: every pixel
// that differs goes, whatever the zoom; what did not change in the end does not go; nothing
// is trusted before one paint covered the whole picture; a slanted line goes as a thin band.
#include "desktop/ShownPicture.h"
#include "desktop/CanvasImage.h"
#include "platform/Canvas.h"
#include "platform/CanvasShapes.h"

#include <QImage>
#include <QRegion>
#include <gtest/gtest.h>
#include <random>
#include <string>

namespace {

constexpr int Width = 203, Height = 151;  // picture pixels, sides that no tile divides

Platform::TCanvas NewCanvas()
{
    Platform::TCanvas canvas;
    Platform::ResizeCanvas(canvas, Width, Height);
    return canvas;
}

QRect WindowRect(const QRect& canvasRect, int zoom)
{
    return {canvasRect.x() * zoom, canvasRect.y() * zoom, canvasRect.width() * zoom, canvasRect.height() * zoom};
}

// The sum of the areas of a region's rectangles.
long long Area(const QRegion& region)
{
    long long area = 0;
    for (const QRect& rect : region)
        area += static_cast<long long>(rect.width()) * rect.height();
    return area;
}

// The window shows the whole canvas as it is now.
void ShowAll(const Platform::TCanvas& canvas)
{
    ShownPicture::Forget();
    ShownPicture::Painted(CanvasImage::View(canvas.Image), CanvasImage::View(canvas.Image).rect());
}

// The first canvas pixel that differs from before and is not wholly inside the region (all
// its zoom x zoom window pixels), as text; empty if there is none.
std::string MissedPixel(const QImage& before, const QImage& now, const QRegion& region, int zoom)
{
    for (int y = 0; y < now.height(); ++y)
        for (int x = 0; x < now.width(); ++x)
            if (before.pixel(x, y) != now.pixel(x, y) &&
                QRegion(WindowRect(QRect(x, y, 1, 1), zoom)).subtracted(region) != QRegion())
                return std::string("(").append(std::to_string(x)).append(", ").append(std::to_string(y)).append(")");
    return "";
}

// Lines, discs and single pixels in copy and exclusive-or mode, somewhere.
void DrawSome(Platform::TCanvas& canvas, std::mt19937& random)
{
    std::uniform_int_distribution<int> x(-20, Width + 20), y(-20, Height + 20), color(0, 0xFFFFFF);
    for (int i = 0; i < 6; ++i) {
        canvas.Pen.Mode = i % 2 ? Platform::pmXor : Platform::pmCopy;
        canvas.Pen.Color = static_cast<Platform::TColor>(color(random));
        canvas.Brush.Color = static_cast<Platform::TColor>(color(random));
        Platform::Polyline(canvas, x(random), y(random), x(random), y(random));
        const int cx = x(random), cy = y(random);
        Platform::Ellipse(canvas, cx - 9, cy - 9, cx + 10, cy + 10);
        Platform::SetPixel(canvas, x(random), y(random), canvas.Pen.Color);
    }
}

TEST(ShownPicture, EveryDifferingPixelGoesAtEachZoom)
{
    for (const int zoom : {1, 2, 3, 8}) {
        std::mt19937 random(static_cast<unsigned>(zoom));
        for (int round = 0; round < 8; ++round) {
            SCOPED_TRACE("zoom " + std::to_string(zoom) + ", round " + std::to_string(round));
            Platform::TCanvas canvas = NewCanvas();
            DrawSome(canvas, random);
            ShowAll(canvas);
            const QImage before = CanvasImage::View(canvas.Image).copy();
            DrawSome(canvas, random);
            // Touched as the window marks it: tiles of 16 window pixels, here all of them.
            const QRegion touched(WindowRect(CanvasImage::View(canvas.Image).rect(), zoom));
            const QRegion region = ShownPicture::Changed(CanvasImage::View(canvas.Image), touched, zoom);
            EXPECT_EQ(MissedPixel(before, CanvasImage::View(canvas.Image), region, zoom), "");
            EXPECT_TRUE(region.subtracted(touched).isEmpty()) << "beyond the touched rectangles";
            // Valid rectangles: they do not overlap (their areas add up to their union's).
            QRegion united;
            for (const QRect& rect : region)
                united += rect;
            EXPECT_EQ(Area(region), Area(united));
            // Once painted, nothing differs any more.
            for (const QRect& rect : region)
                ShownPicture::Painted(CanvasImage::View(canvas.Image), QRect(rect.x() / zoom, rect.y() / zoom,
                                                          rect.width() / zoom, rect.height() / zoom));
            EXPECT_TRUE(ShownPicture::Changed(CanvasImage::View(canvas.Image), touched, zoom).isEmpty());
        }
    }
}

TEST(ShownPicture, OnlyPixelsInsideTheTouchedRectanglesAreCompared)
{
    Platform::TCanvas canvas = NewCanvas();
    ShowAll(canvas);
    Platform::SetPixel(canvas, 10, 10, Platform::clBlack);
    Platform::SetPixel(canvas, 100, 100, Platform::clBlack);
    const QRegion region = ShownPicture::Changed(CanvasImage::View(canvas.Image), QRegion(0, 0, 16, 16), 1);
    EXPECT_TRUE(region.contains(QPoint(10, 10)));
    EXPECT_FALSE(region.contains(QPoint(100, 100)));
}

TEST(ShownPicture, WhatEndsAsItWasShownGoesNowhere)
{
    Platform::TCanvas canvas = NewCanvas();
    canvas.Brush.Color = 0xFF0000;  // blue
    Platform::Ellipse(canvas, 50, 50, 81, 81);
    ShowAll(canvas);
    // An exclusive-or line drawn and erased, a disc drawn again over itself in copy mode.
    canvas.Pen.Mode = Platform::pmXor;
    Platform::Polyline(canvas, 3, 140, 190, 7);
    Platform::Polyline(canvas, 3, 140, 190, 7);
    canvas.Pen.Mode = Platform::pmCopy;
    Platform::Ellipse(canvas, 50, 50, 81, 81);
    EXPECT_TRUE(ShownPicture::Changed(CanvasImage::View(canvas.Image), QRegion(0, 0, Width, Height), 1).isEmpty());
}

TEST(ShownPicture, NothingCountsAsShownBeforeOnePaintCoversAll)
{
    Platform::TCanvas canvas = NewCanvas();
    const QRegion touched(20, 20, 32, 16);
    ShownPicture::Forget();
    EXPECT_EQ(ShownPicture::Changed(CanvasImage::View(canvas.Image), touched, 1), touched) << "nothing painted yet";
    ShownPicture::Painted(CanvasImage::View(canvas.Image), QRect(0, 0, Width, Height - 1));
    EXPECT_EQ(ShownPicture::Changed(CanvasImage::View(canvas.Image), touched, 1), touched) << "one row never painted";
    ShownPicture::Painted(CanvasImage::View(canvas.Image), CanvasImage::View(canvas.Image).rect());
    EXPECT_TRUE(ShownPicture::Changed(CanvasImage::View(canvas.Image), touched, 1).isEmpty());

    // A canvas of another size starts over.
    Platform::ResizeCanvas(canvas, Width + 1, Height);
    EXPECT_EQ(ShownPicture::Changed(CanvasImage::View(canvas.Image), touched, 1), touched);
    ShownPicture::Painted(CanvasImage::View(canvas.Image), QRect(0, 0, 8, 8));
    EXPECT_EQ(ShownPicture::Changed(CanvasImage::View(canvas.Image), touched, 1), touched);
}

// A copy made beforehand serves the canvas of its size, and counts as shown only once painted
// whole; one made for another size serves nothing.
TEST(ShownPicture, ACopyMadeBeforehandServesOnlyItsSize)
{
    const QRegion touched(20, 20, 32, 16);
    for (const QSize& prepared : {QSize(Width, Height), QSize(Width + 5, Height)}) {
        Platform::TCanvas canvas = NewCanvas();
        ShownPicture::Forget();
        ShownPicture::Prepare(prepared);
        ShownPicture::Painted(CanvasImage::View(canvas.Image), QRect(0, 0, Width, Height - 1));
        EXPECT_EQ(ShownPicture::Changed(CanvasImage::View(canvas.Image), touched, 1), touched) << prepared.width();
        ShownPicture::Painted(CanvasImage::View(canvas.Image), CanvasImage::View(canvas.Image).rect());
        EXPECT_TRUE(ShownPicture::Changed(CanvasImage::View(canvas.Image), touched, 1).isEmpty()) << prepared.width();
        const QImage before = CanvasImage::View(canvas.Image).copy();
        std::mt19937 random(3);
        DrawSome(canvas, random);
        const QRegion changed = ShownPicture::Changed(CanvasImage::View(canvas.Image), QRegion(CanvasImage::View(canvas.Image).rect()), 1);
        EXPECT_EQ(MissedPixel(before, CanvasImage::View(canvas.Image), changed, 1), "") << prepared.width();
        EXPECT_FALSE(changed.isEmpty());
    }
}

// A long slanted line on a white picture: it goes as a thin band of few rectangles, not as
// its bounding box nor as one rectangle a row.
TEST(ShownPicture, SlantedLineGoesAsAThinBand)
{
    struct Case {
        int x2, y2;
    };
    for (const Case c : {Case{190, 140}, Case{60, 140}, Case{190, 30}, Case{5, 140}}) {
        SCOPED_TRACE("to (" + std::to_string(c.x2) + ", " + std::to_string(c.y2) + ")");
        Platform::TCanvas canvas = NewCanvas();
        ShowAll(canvas);
        Platform::Polyline(canvas, 5, 5, c.x2, c.y2);
        const int pixels = std::max(c.x2 - 5, c.y2 - 5) + 1;
        const QRegion region = ShownPicture::Changed(CanvasImage::View(canvas.Image), QRegion(0, 0, Width, Height), 1);
        EXPECT_LE(Area(region), 8LL * pixels);
        EXPECT_LE(region.rectCount(), pixels / 3);
    }
}

} // namespace
