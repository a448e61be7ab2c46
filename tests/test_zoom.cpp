// Zoom: the factor from the screen's height, every picture pixel shown as a sharp Z x Z
// square of the window (read back from what the window system shows, after whole and
// partial repaints), the picture's size in picture pixels, and the message box scaled alike.
#include "LibraryFixture.h"
#include "desktop/CanvasImage.h"
#include "desktop/MainWindow.h"
#include "desktop/ErrorReport.h"
#include "graphics/Drawing.h"
#include "graphics/Palette.h"
#include "platform/Canvas.h"
#include "platform/CanvasShapes.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <cstdint>
#include <gtest/gtest.h>

namespace {

using namespace FensterGraf;

constexpr Platform::TColor Blue = 0xFF0000, Red = 0x0000FF, Yellow = 0x00FFFF, Green = 0x008000;

TEST(Zoom, DefaultFromTheScreensHeight)
{
    struct Row {
        const char* name;
        int screenHeight;  // desktop pixels
        int zoom;
    } const rows[] = {
        {"full HD keeps the picture as it is", 1080, 1},
        {"4K doubles it", 2160, 2},
        {"just below 2000 rows", 1999, 1},
        {"2000 rows", 2000, 2},
        {"8K", 4320, 4},
        {"a tiny screen", 600, 1},
        {"no screen size at all", 0, 1},
        {"never beyond the largest factor", 100000, MaxZoom},
    };
    for (const Row& row : rows)
        EXPECT_EQ(DefaultZoom(row.screenHeight), row.zoom) << row.name;
}

TEST(Zoom, RequestHoldsOverTheScreen)
{
    EXPECT_EQ(ZoomFactor(1, 3840, 2160), 1) << "--zoom 1 gives the native resolution";
    EXPECT_EQ(ZoomFactor(3, 1920, 1080), 3);
    EXPECT_EQ(ZoomFactor(MaxZoom, 800, 600), MaxZoom);
    EXPECT_EQ(ZoomFactor(0, 3840, 2160), 2) << "0 takes the factor from the screen";
}

// The picture of a zoom is never smaller than 320 x 240; the default keeps to that too.
TEST(Zoom, LargestForTheScreenAndTheDefaultWithinIt)
{
    struct Row {
        const char* name;
        int width, height;  // desktop pixels
        int largest, byDefault;
    } const rows[] = {
        {"full HD: 4 gives 480 x 270, 5 would give 384 x 216", 1920, 1080, 4, 1},
        {"4K", 3840, 2160, 8, 2},
        {"exactly 320 x 240 a zoom", 2560, 1920, 8, 1},
        {"one row short of zoom 3", 1920, 719, 2, 1},
        {"a portrait screen: the height alone would give 4", 1080, 4000, 3, 3},
        {"a very narrow tall screen", 400, 9000, 1, 1},
        {"smaller than 320 x 240 itself", 300, 200, 1, 1},
        {"no screen size", 0, 0, 1, 1},
        {"8K and beyond stop at the largest factor", 15360, 8640, MaxZoom, MaxZoom},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(LargestZoom(row.width, row.height), row.largest);
        EXPECT_EQ(ZoomFactor(0, row.width, row.height), row.byDefault);
        const int largest = LargestZoom(row.width, row.height);
        if (largest > 1) {
            EXPECT_GE(row.width / largest, MinPictureWidth);
            EXPECT_GE(row.height / largest, MinPictureHeight);
        }
        if (largest < MaxZoom) {
            EXPECT_TRUE(row.width / (largest + 1) < MinPictureWidth ||
                        row.height / (largest + 1) < MinPictureHeight);
        }
    }
}

// The window as the window system shows it, one QImage pixel per window pixel.
QImage Shown()
{
    // A repaint held back by the repaint interval comes by the window's timer, however late
    // a loaded machine runs it; its paint follows in the next pass of the event loop.
    TestSupport::ProcessEvents(20);
    QElapsedTimer waited;
    waited.start();
    while (Grundfenster->RepaintTimer()->isActive() && waited.elapsed() < 5000)
        TestSupport::ProcessEvents(5);
    TestSupport::ProcessEvents(5);
    return Grundfenster->screen()->grabWindow(Grundfenster->winId()).toImage().convertToFormat(
        QImage::Format_RGB32);
}

// Every window pixel (x, y) shows canvas pixel (x / zoom, y / zoom); the first mismatch.
std::string Mismatch(const QImage& shown, int zoom)
{
    const QImage canvas = CanvasImage::View(Canvas->Image);
    if (shown.width() < canvas.width() * zoom || shown.height() < canvas.height() * zoom)
        return "window smaller than the zoomed picture";
    for (int y = 0; y < canvas.height() * zoom; ++y)
        for (int x = 0; x < canvas.width() * zoom; ++x)
            if ((shown.pixel(x, y) | 0xFF000000u) != (canvas.pixel(x / zoom, y / zoom) | 0xFF000000u))
                return "window pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")";
    return "";
}

class ZoomedWindow : public testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        TestSupport::StartLibrary(PictureWidth, PictureHeight, GetParam());
        TestSupport::ShowMainWindow();
    }
    void TearDown() override { TestSupport::StartLibrary(); }

    static constexpr int PictureWidth = 120, PictureHeight = 90;  // picture pixels
};

TEST_P(ZoomedWindow, EachPicturePixelIsASharpSquare)
{
    const int zoom = GetParam();
    ASSERT_EQ(Zoom, zoom);
    EXPECT_EQ(KernGraf::MaxX(), PictureWidth - 1);
    EXPECT_EQ(KernGraf::MaxY(), PictureHeight - 1);
    EXPECT_EQ(CanvasImage::View(Canvas->Image).size(), QSize(PictureWidth, PictureHeight));

    // Shapes with edges at odd and even pixels, in copy and exclusive-or mode.
    Platform::TCanvas& canvas = *Canvas;
    canvas.Pen.Color = Blue;
    Platform::Polyline(canvas, 3, 7, 101, 60);
    canvas.Pen.Color = Red;
    canvas.Pen.Mode = Platform::pmXor;
    canvas.Brush.Color = Yellow;
    Platform::Ellipse(canvas, 40, 21, 61, 42);
    EXPECT_EQ(Mismatch(Shown(), zoom), "") << "after the first repaint";

    // Small changes repaint only what they touched; single pixels at the picture's edges.
    Platform::SetPixel(canvas, 0, 0, Platform::clBlack);
    Platform::SetPixel(canvas, PictureWidth - 1, PictureHeight - 1, Platform::clBlack);
    Platform::SetPixel(canvas, 37, 41, Green);
    Platform::Ellipse(canvas, 40, 21, 61, 42);
    EXPECT_EQ(Mismatch(Shown(), zoom), "") << "after partial repaints";
}

// Every picture pixel its own color, so that a window pixel taken from the wrong canvas pixel
// shows; another base gives every pixel another color.
void PaintEachPixelItsOwnColor(int width, int height, std::uint32_t base = 0)
{
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            Platform::SetPixel(*Canvas, x, y, static_cast<Platform::TColor>((base + 0x010203u * x + 0x030501u * y) & 0xFFFFFFu));
}

// Parts of the window covered and uncovered, their edges inside picture pixels and off the
// zoom's grid, so that the repaint starts and ends within a square.
TEST_P(ZoomedWindow, CoveredAndUncoveredComesBackZoomed)
{
    PaintEachPixelItsOwnColor(PictureWidth, PictureHeight);
    EXPECT_EQ(Mismatch(Shown(), GetParam()), "") << "before any cover";
    for (const QRect& part : {QRect(1, 1, 61, 59), QRect(5, 7, 31, 23), QRect(2, 4, 3, 5), QRect(100, 80, 200, 150)}) {
        {
            QLabel cover(Grundfenster);
            cover.setAutoFillBackground(true);
            cover.setGeometry(part);
            cover.show();
            Shown();
        }
        EXPECT_EQ(Mismatch(Shown(), GetParam()), "") << "uncovered " << part.x() << "," << part.y() << " "
                                                     << part.width() << "x" << part.height();
    }
}

// A repaint whose rectangle begins inside a row of squares takes its rows from the canvas,
// not from the window row above it, which still shows the picture before.
TEST_P(ZoomedWindow, ARepaintBeginningInsideASquareReadsTheCanvas)
{
    const int zoom = GetParam();
    PaintEachPixelItsOwnColor(PictureWidth, PictureHeight);
    Shown();
    PaintEachPixelItsOwnColor(PictureWidth, PictureHeight, 0x402010);  // not shown yet
    const QRect part(3, 1, 40, 2 * zoom + 1);  // window pixels
    Grundfenster->repaint(part);
    const QImage shown = Grundfenster->screen()->grabWindow(Grundfenster->winId()).toImage().convertToFormat(
        QImage::Format_RGB32);
    const QImage canvas = CanvasImage::View(Canvas->Image);
    for (int y = part.top(); y <= part.bottom(); ++y)
        for (int x = part.left(); x <= part.right(); ++x)
            ASSERT_EQ(shown.pixel(x, y) | 0xFF000000u, canvas.pixel(x / zoom, y / zoom) | 0xFF000000u)
                << "window pixel (" << x << ", " << y << ")";
}

INSTANTIATE_TEST_SUITE_P(Factors, ZoomedWindow, testing::Values(2, 3));

TEST(ZoomedMessageBox, FontGrowsWithTheZoom)
{
    auto boxFont = [](int zoom) {
        TestSupport::StartLibrary(200, 150, zoom);
        ShowErrorMessage("Fehler");
        QFont font;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(widget)) {
                font = box->font();
                delete box;
            }
        return font;
    };
    const QFont plain = boxFont(1), zoomed = boxFont(3);
    if (plain.pixelSize() > 0)
        EXPECT_EQ(zoomed.pixelSize(), 3 * plain.pixelSize());
    else
        EXPECT_DOUBLE_EQ(zoomed.pointSizeF(), 3 * plain.pointSizeF());
    TestSupport::StartLibrary();
}

TEST(ZoomedWindowGone, PictureIsItsOwnSizeAgain)
{
    TestSupport::StartLibrary(100, 80, 4);
    ASSERT_EQ(Zoom, 4);
    delete Grundfenster;
    EXPECT_EQ(Zoom, 1);
    TestSupport::StartLibrary();
}

} // namespace
