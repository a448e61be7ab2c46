// The pixels an image request carries to an X11 window: each window pixel is the canvas pixel
// it shows, at every zoom and for rectangles that start and end inside a canvas pixel; rows of
// one colour go as fills of that colour and all others as pixels; and on a window system
// other than X11 nothing goes straight to the window.
#include "platform/X11Pixels.h"

#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

QImage RandomCanvas(int width, int height)
{
    QImage canvas(width, height, QImage::Format_RGB32);
    std::mt19937 random(7);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            canvas.setPixel(x, y, 0xFF000000u | (random() & 0xFFFFFFu));
    return canvas;
}

TEST(X11Pixels, EachWindowPixelIsTheCanvasPixelItShows)
{
    const QImage canvas = RandomCanvas(37, 23);
    struct Case {
        int Zoom;
        QRect Rect;  // window pixels
    };
    const Case cases[] = {
        {1, QRect(0, 0, 37, 23)},  {1, QRect(5, 3, 1, 1)},    {1, QRect(36, 9, 1, 14)},
        {2, QRect(0, 0, 74, 46)},  {2, QRect(3, 5, 17, 9)},   {3, QRect(1, 2, 100, 61)},
        {3, QRect(110, 68, 1, 1)}, {8, QRect(7, 15, 33, 41)}, {8, QRect(0, 0, 296, 184)},
    };
    for (const Case& c : cases) {
        std::vector<std::uint32_t> rows(static_cast<std::size_t>(c.Rect.width()) * c.Rect.height(), 0);
        X11Pixels::PackRows(canvas, c.Rect, c.Zoom, rows.data());
        int wrong = 0;
        for (int y = 0; y < c.Rect.height(); ++y)
            for (int x = 0; x < c.Rect.width(); ++x) {
                const QRgb shown = canvas.pixel((c.Rect.left() + x) / c.Zoom, (c.Rect.top() + y) / c.Zoom);
                wrong += rows[static_cast<std::size_t>(y) * c.Rect.width() + x] != shown;
            }
        EXPECT_EQ(wrong, 0) << "zoom " << c.Zoom << ", rectangle " << c.Rect.x() << "," << c.Rect.y() << " "
                            << c.Rect.width() << "x" << c.Rect.height();
    }
}

// Whether every canvas pixel under window row y of rect is color.
bool RowIs(const QImage& canvas, const QRect& rect, int zoom, int y, QRgb color)
{
    for (int x = rect.left(); x <= rect.right(); ++x)
        if (canvas.pixel(x / zoom, y / zoom) != color)
            return false;
    return true;
}

TEST(X11Pixels, RowsOfOneColourGoAsFillsAndAllOthersAsPixels)
{
    // White, with a black dot in row 5, rows 10 to 12 red, row 13 red but for its last
    // pixel, and a column of blue in rows 18 to 20.
    QImage canvas(40, 24, QImage::Format_RGB32);
    canvas.fill(0xFFFFFFFFu);
    canvas.setPixel(7, 5, 0xFF000000u);
    for (int y = 10; y <= 13; ++y)
        for (int x = 0; x < (y == 13 ? 39 : 40); ++x)
            canvas.setPixel(x, y, 0xFFFF0000u);
    for (int y = 18; y <= 20; ++y)
        canvas.setPixel(30, y, 0xFF0000FFu);
    struct Case {
        int Zoom;
        QRect Rect;  // window pixels
        int Bands;
    };
    const Case cases[] = {
        {1, QRect(0, 0, 40, 24), 8},    // white, dot, white, red, row 13, white, blue column, white
        {1, QRect(8, 0, 20, 24), 3},    // beside the dot, the blue column and row 13's last pixel
        {1, QRect(0, 5, 7, 1), 1},      // left of the dot
        {2, QRect(0, 0, 80, 48), 8},
        {2, QRect(13, 9, 50, 31), 6},   // starting and ending inside canvas pixels
        {3, QRect(60, 0, 60, 72), 6},   // the right half: white, red, row 13, white, blue column, white
    };
    for (const Case& c : cases) {
        const std::vector<X11Pixels::Band> bands = X11Pixels::Bands(canvas, c.Rect, c.Zoom);
        const std::string where = "zoom " + std::to_string(c.Zoom) + ", rectangle " + std::to_string(c.Rect.x()) +
                                  "," + std::to_string(c.Rect.y()) + " " + std::to_string(c.Rect.width()) + "x" +
                                  std::to_string(c.Rect.height());
        EXPECT_EQ(bands.size(), static_cast<std::size_t>(c.Bands)) << where;
        int next = c.Rect.top();
        for (std::size_t i = 0; i < bands.size(); ++i) {
            const X11Pixels::Band& band = bands[i];
            EXPECT_EQ(band.Rect.left(), c.Rect.left()) << where;
            EXPECT_EQ(band.Rect.width(), c.Rect.width()) << where;
            EXPECT_EQ(band.Rect.top(), next) << where << ": the bands leave rows out or overlap";
            next = band.Rect.bottom() + 1;
            for (int y = band.Rect.top(); y <= band.Rect.bottom(); ++y) {
                const bool oneColor = RowIs(canvas, c.Rect, c.Zoom, y, canvas.pixel(c.Rect.left() / c.Zoom, y / c.Zoom));
                EXPECT_EQ(oneColor, band.OneColor) << where << ", row " << y;
                if (band.OneColor) {
                    EXPECT_TRUE(RowIs(canvas, c.Rect, c.Zoom, y, band.Color)) << where << ", row " << y;
                }
            }
            // As tall as they can be: two bands in a row are never both pixels, nor one colour.
            if (i > 0) {
                EXPECT_FALSE(bands[i - 1].OneColor == band.OneColor &&
                             (!band.OneColor || bands[i - 1].Color == band.Color))
                    << where << ", band " << i;
            }
        }
        EXPECT_EQ(next, c.Rect.bottom() + 1) << where;
    }
}

TEST(X11Pixels, NotUsableOnAnotherWindowSystem)
{
    QWidget window;
    window.resize(64, 48);
    window.show();
    EXPECT_FALSE(X11Pixels::Usable(window));
}

} // namespace
