// The drawing primitives on the main window's canvas: exclusive-or figures that undo
// themselves, the pen and brush each operation leaves behind, and the window painting from
// the canvas, so that a covered and uncovered window shows its picture again.
#include "desktop/MainWindow.h"
#include "desktop/CanvasImage.h"
#include "graphics/Drawing.h"
#include "graphics/Palette.h"
#include "platform/Canvas.h"
#include "LibraryFixture.h"

#include <QPixmap>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

using namespace KernGraf;
using Platform::GetPixel;

using TestSupport::Hex;

namespace {

class DrawingTest : public testing::Test {
protected:
    void SetUp() override
    {
        TestSupport::StartLibrary(160, 120);
        InitPalette();
        ClearScreen();
    }
    Platform::TCanvas& Canvas() { return *FensterGraf::Canvas; }
    // Every pixel a different color, so that a pixel changed and changed back is noticed.
    void Vary()
    {
        for (int y = 0; y < CanvasImage::View(Canvas().Image).height(); ++y)
            for (int x = 0; x < CanvasImage::View(Canvas().Image).width(); ++x)
                Platform::SetPixel(Canvas(), x, y, (x * 2654435761u + y * 40503u) & 0xFFFFFF);
    }
    int CountDifferences(const QImage& before)
    {
        int n = 0;
        for (int y = 0; y < before.height(); ++y)
            for (int x = 0; x < before.width(); ++x)
                n += before.pixel(x, y) != CanvasImage::View(Canvas().Image).pixel(x, y);
        return n;
    }
};

TEST_F(DrawingTest, ExclusiveOrLinesAndCirclesTwiceRestoreEveryPixel)
{
    Vary();
    const QImage before = CanvasImage::View(Canvas().Image).copy();
    SetPenMode(Platform::pmXor);
    for (int width : {1, 2, 3}) {
        SetPenWidth(width);
        DrawLine(10, 100, 150, 7, LightRed);
        DrawLine(10, 100, 150, 7, LightRed);
        EXPECT_EQ(CountDifferences(before), 0) << "line, width " << width;
        SetFillColor(255, Yellow, Blue);
        DrawCircle(80, 60, 10, 10);
        EXPECT_GT(CountDifferences(before), 300);
        DrawCircle(80, 60, 10, 10);
        EXPECT_EQ(CountDifferences(before), 0) << "circle, width " << width;
        SetFillColor(255, Red, Red);
        DrawCircle(0, 119, 15, 15);  // partly off the window
        DrawCircle(0, 119, 15, 15);
        EXPECT_EQ(CountDifferences(before), 0) << "corner circle, width " << width;
    }
}

// Outline and interior in one color: every pixel of the disc changes, the same way, and
// no ring between outline and interior is left as it was.
TEST_F(DrawingTest, ExclusiveOrCircleIsOneSolidDisc)
{
    SetPenMode(Platform::pmXor);
    SetFillColor(255, LightGreen, LightGreen);
    DrawCircle(80, 60, 10, 10);
    const TColor mixed = 0xFFFFFF ^ ColorTable[LightGreen];
    for (int y = 50; y < 70; ++y)
        for (int x = 70; x < 90; ++x) {
            const int u = 2 * x + 1 - 160, v = 2 * y + 1 - 120;  // doubled, around the box centre
            const bool inside = u * u + v * v <= 400;
            ASSERT_EQ(Hex(GetPixel(Canvas(), x, y)), Hex(inside ? mixed : 0xFFFFFF)) << x << "," << y;
        }
}

TEST_F(DrawingTest, ClearScreenWhitensEverythingAndPutsPenAndBrushBack)
{
    Vary();
    SetPenMode(Platform::pmXor);
    SetFillColor(255, Red, Red);
    Canvas().Pen.Style = Platform::psDot;
    ClearScreen();
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 160; ++x)
            ASSERT_EQ(Hex(GetPixel(Canvas(), x, y)), Hex(0xFFFFFF)) << x << "," << y;
    EXPECT_EQ(Canvas().Pen.Mode, Platform::pmXor);
    EXPECT_EQ(Canvas().Pen.Style, Platform::psDot);
    EXPECT_EQ(Hex(Canvas().Brush.Color), Hex(ColorTable[Red]));
    EXPECT_EQ(Canvas().Brush.Style, Platform::bsSolid);
}

TEST_F(DrawingTest, LinesLeaveThePenInTheirColorCirclesPutItBack)
{
    DrawLine(5, 5, 50, 5, LightRed);
    EXPECT_EQ(Hex(Canvas().Pen.Color), Hex(ColorTable[LightRed]));
    EXPECT_EQ(Hex(GetPixel(Canvas(), 20, 5)), Hex(ColorTable[LightRed]));
    SetFillColor(255, Yellow, Blue);
    DrawCircle(80, 60, 10, 10);
    EXPECT_EQ(Hex(GetPixel(Canvas(), 70, 60)), Hex(ColorTable[Blue])) << "outline";
    EXPECT_EQ(Hex(GetPixel(Canvas(), 80, 60)), Hex(ColorTable[Yellow])) << "interior";
    EXPECT_EQ(Hex(Canvas().Pen.Color), Hex(ColorTable[LightRed]));
    EXPECT_EQ(Hex(Canvas().Brush.Color), Hex(ColorTable[Yellow]));
}

TEST_F(DrawingTest, LineToStartsAtTheOriginAndGoesOnFromItsEnd)
{
    LineTo(10, 0, Black);
    LineTo(10, 10, Red);
    EXPECT_EQ(Hex(GetPixel(Canvas(), 0, 0)), Hex(ColorTable[Black]));
    EXPECT_EQ(Hex(GetPixel(Canvas(), 10, 0)), Hex(ColorTable[Red])) << "the second line's start";
    EXPECT_EQ(Hex(GetPixel(Canvas(), 10, 10)), Hex(ColorTable[Red]));
    EXPECT_EQ(CurrentPoint.X, 10);
    EXPECT_EQ(CurrentPoint.Y, 10);
    MoveTo(100, 100);
    LineTo(100, 110, Blue);
    EXPECT_EQ(Hex(GetPixel(Canvas(), 100, 105)), Hex(ColorTable[Blue]));
}

TEST_F(DrawingTest, PenModeTakesTheLowByteAndWidthWidensLines)
{
    SetPenMode(0x100 + Platform::pmXor);
    EXPECT_EQ(Canvas().Pen.Mode, Platform::pmXor);
    SetPenMode(Platform::pmCopy);
    SetPenWidth(3);
    DrawLine(20, 20, 60, 20, Black);
    EXPECT_EQ(Hex(GetPixel(Canvas(), 40, 19)), Hex(0));
    EXPECT_EQ(Hex(GetPixel(Canvas(), 40, 21)), Hex(0));
    EXPECT_EQ(Hex(GetPixel(Canvas(), 40, 22)), Hex(0xFFFFFF));
}

TEST_F(DrawingTest, MaxXAndMaxYFollowTheClientArea)
{
    TestSupport::StartLibrary(1024, 768);
    EXPECT_EQ(MaxX(), 1023);
    EXPECT_EQ(MaxY(), 767);
    FensterGraf::Grundfenster->resize(800, 600);
    EXPECT_EQ(MaxX(), 799);
    EXPECT_EQ(MaxY(), 599);
}

// The window paints from the canvas's backing image: whatever part is repainted, after being
// covered or at any later time, shows what was drawn there.
TEST_F(DrawingTest, WindowPaintsThePictureFromTheCanvas)
{
    SetFillColor(255, LightBlue, Red);
    DrawCircle(50, 40, 15, 15);
    DrawLine(0, 119, 159, 0, Green);
    SetPenMode(Platform::pmXor);
    DrawCircle(60, 50, 10, 10);
    const QImage whole = FensterGraf::Grundfenster->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(whole, CanvasImage::View(Canvas().Image));
    const QRect part(30, 20, 50, 40);
    const QImage piece = FensterGraf::Grundfenster->grab(part).toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(piece, CanvasImage::View(Canvas().Image).copy(part));
}

} // namespace
