// The pixels an image request carries to an X11 window: each window pixel is the canvas pixel
// it shows, at every zoom and for rectangles that start and end inside a canvas pixel; and on
// a window system other than X11 nothing goes straight to the window.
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

TEST(X11Pixels, NotUsableOnAnotherWindowSystem)
{
    QWidget window;
    window.resize(64, 48);
    window.show();
    EXPECT_FALSE(X11Pixels::Usable(window));
}

} // namespace
