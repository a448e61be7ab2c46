// The canvas layer on a bare TCanvas: the sixteen pen modes, which pixels lines and ellipses
// cover, exclusive-or drawing undoing itself, fills that ignore the pen, the rectangles that
// are reported as changed, and text in one color over its cell.
#include "LibraryFixture.h"
#include "desktop/CanvasImage.h"
#include "platform/Canvas.h"
#include "platform/CanvasShapes.h"
#include "platform/CanvasText.h"
#include "platform/Win1252.h"

#include <QFontDatabase>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

#ifdef __linux__
#include <sys/mman.h>
#include <unistd.h>
#endif

using namespace Platform;
using TestSupport::Hex;

namespace {

std::vector<QRect> Reported;
void Record(const TRect& rect) { Reported.push_back(CanvasImage::ToQRect(rect)); }

class CanvasTest : public testing::Test {
protected:
    TCanvas canvas;
    void SetUp() override
    {
        Reported.clear();
        ResizeCanvas(canvas, 64, 48);
    }
    // Every pixel a different color, so that a pixel changed and changed back is noticed.
    void Vary()
    {
        for (int y = 0; y < CanvasImage::View(canvas.Image).height(); ++y)
            for (int x = 0; x < CanvasImage::View(canvas.Image).width(); ++x)
                SetPixel(canvas, x, y, (static_cast<TColor>(x * 2654435761u + y * 40503u)) & 0xFFFFFF);
    }
    QImage Snapshot() const { return CanvasImage::View(canvas.Image).copy(); }
    // The pixels that differ from before.
    std::set<std::pair<int, int>> Changes(const QImage& before) const
    {
        std::set<std::pair<int, int>> changed;
        for (int y = 0; y < before.height(); ++y)
            for (int x = 0; x < before.width(); ++x)
                if (before.pixel(x, y) != CanvasImage::View(canvas.Image).pixel(x, y))
                    changed.insert({x, y});
        return changed;
    }
};

TEST_F(CanvasTest, PixelsReadBackExactlyAndOutsideReadsWhite)
{
    SetPixel(canvas, 3, 4, 0x123456);
    EXPECT_EQ(Hex(GetPixel(canvas, 3, 4)), Hex(0x123456));
    EXPECT_EQ(Hex(GetPixel(canvas, 0, 0)), Hex(clWhite));
    SetPixel(canvas, -1, 0, 0);
    SetPixel(canvas, 64, 0, 0);
    EXPECT_EQ(Hex(GetPixel(canvas, -1, 0)), Hex(clWhite));
    EXPECT_EQ(Hex(GetPixel(canvas, 0, 48)), Hex(clWhite));
}

TEST_F(CanvasTest, ResizeKeepsTheCommonPartAndWhitensTheRest)
{
    SetPixel(canvas, 10, 10, 0x0000FF);
    SetPixel(canvas, 60, 40, 0x00FF00);
    ResizeCanvas(canvas, 40, 80);
    EXPECT_EQ(CanvasImage::View(canvas.Image).size(), QSize(40, 80));
    EXPECT_EQ(CanvasImage::View(canvas.Image).format(), QImage::Format_RGB32);
    EXPECT_EQ(Hex(GetPixel(canvas, 10, 10)), Hex(0x0000FF));
    EXPECT_EQ(Hex(GetPixel(canvas, 39, 70)), Hex(clWhite));
}

// The white image made aside for a canvas, of a few pixels and of a picture on many huge pages
// (its white a byte fill), is white in every pixel, and a canvas resized to it keeps its own
// pixels; a size without pixels gives none.
TEST_F(CanvasTest, WhiteImageMadeAsideIsWhiteEverywhereAndResizesTheCanvas)
{
    for (const QSize size : {QSize(3, 2), QSize(1920, 1081)}) {
        const TPixelImage white = StartWhiteImage(size.width(), size.height()).get();
        ASSERT_EQ(CanvasImage::View(white).size(), size);
        std::size_t other = 0;
        for (int y = 0; y < white.Height; ++y)
            for (int x = 0; x < white.Width; ++x)
                other += white.Pixel(x, y) != ToPixel(clWhite);
        EXPECT_EQ(other, 0u) << size.width() << " x " << size.height();
    }
    EXPECT_TRUE(StartWhiteImage(0, 5).get().Null());
    EXPECT_TRUE(StartWhiteImage(-1, 5).get().Null());

    SetPixel(canvas, 10, 10, 0x0000FF);
    ResizeCanvas(canvas, StartWhiteImage(100, 20).get());
    EXPECT_EQ(CanvasImage::View(canvas.Image).size(), QSize(100, 20));
    EXPECT_EQ(Hex(GetPixel(canvas, 10, 10)), Hex(0x0000FF));
    EXPECT_EQ(Hex(GetPixel(canvas, 99, 19)), Hex(clWhite));
}

// 65535 x 65535 pixels take 16 GiB, more than a 32-bit address space: the size must be
// counted in 64 bits and refused, never wrapped round to a small buffer that drawing overruns.
TEST_F(CanvasTest, CanvasBeyondTheAddressSpaceIsRefusedNotWrapped)
{
    if (sizeof(void*) >= 8)
        GTEST_SKIP() << "a 64-bit address space holds the largest canvas";
    ResizeCanvas(canvas, 65535, 65535);
    EXPECT_TRUE(CanvasImage::View(canvas.Image).isNull());
    ResizeCanvas(canvas, 40, 80);
    EXPECT_EQ(CanvasImage::View(canvas.Image).size(), QSize(40, 80));
}

// Fresh pixel images of one huge page and of many, sizes that end inside a page among them,
// come with their memory in place: each 2 MB step of the image is resident when it is handed
// over (the start touches its pages side by side rather than one after another while it
// draws), and every pixel holds what is written to it.
TEST(NewPixelImage, LargeImagesComeWithTheirPagesInMemory)
{
#ifndef __linux__
    GTEST_SKIP() << "residency is read with mincore";
#else
    const auto pageMask = ~(static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE)) - 1);
    for (const QSize size : {QSize(1024, 512), QSize(1023, 513), QSize(1920, 1080), QSize(3840, 2160),
                             QSize(700, 5000)}) {
        TPixelImage pixels = NewPixelImage(size.width(), size.height());
        QImage image = CanvasImage::Wrap(pixels);
        ASSERT_EQ(image.size(), size);
        EXPECT_EQ(image.format(), QImage::Format_RGB32);
        EXPECT_EQ(image.bytesPerLine(), size.width() * 4);
        const auto start = reinterpret_cast<std::uintptr_t>(image.constBits());
        for (std::uintptr_t at = 0; at < static_cast<std::uintptr_t>(image.sizeInBytes()); at += 2 << 20) {
            unsigned char resident = 0;
            ASSERT_EQ(mincore(reinterpret_cast<void*>((start + at) & pageMask), 1, &resident), 0);
            EXPECT_TRUE(resident & 1) << size.width() << " x " << size.height() << ", byte " << at;
        }
        image.fill(0xFF123456u);
        EXPECT_EQ(image.pixel(0, 0), 0xFF123456u);
        EXPECT_EQ(image.pixel(size.width() - 1, size.height() - 1), 0xFF123456u);
    }
#endif
}

// Source $CCCCCC (pen) over destination $AAAAAA: every bit pair (pen, pixel) occurs, so each
// mode gives a different result. Expected values from the raster-operation truth tables.
TEST_F(CanvasTest, EveryPenModeCombinesPenAndPixelBitwise)
{
    struct Case {
        TPenMode Mode;
        const char* Name;
        TColor Expected;
    };
    const Case cases[] = {
        {pmBlack, "black", 0x000000},       {pmWhite, "white", 0xFFFFFF},
        {pmNop, "nop", 0xAAAAAA},           {pmNot, "not", 0x555555},
        {pmCopy, "copy", 0xCCCCCC},         {pmNotCopy, "notcopy", 0x333333},
        {pmMergePenNot, "pen|~d", 0xDDDDDD}, {pmMaskPenNot, "pen&~d", 0x444444},
        {pmMergeNotPen, "~pen|d", 0xBBBBBB}, {pmMaskNotPen, "~pen&d", 0x222222},
        {pmMerge, "merge", 0xEEEEEE},       {pmNotMerge, "notmerge", 0x111111},
        {pmMask, "mask", 0x888888},         {pmNotMask, "notmask", 0x777777},
        {pmXor, "xor", 0x666666},           {pmNotXor, "notxor", 0x999999},
    };
    canvas.Pen.Color = 0xCCCCCC;
    canvas.Brush.Color = 0xCCCCCC;
    for (const Case& c : cases) {
        canvas.Pen.Mode = c.Mode;
        SetPixel(canvas, 5, 5, 0xAAAAAA);
        Polyline(canvas, 5, 5, 5, 5);
        EXPECT_EQ(Hex(GetPixel(canvas, 5, 5)), Hex(c.Expected)) << "line, mode " << c.Name;
        FillRect(canvas, 10, 10, 30, 30);
        SetPixel(canvas, 20, 20, 0xAAAAAA);
        Ellipse(canvas, 10, 10, 30, 30);  // (20, 20) is deep inside: the brush's pixel
        EXPECT_EQ(Hex(GetPixel(canvas, 20, 20)), Hex(c.Expected)) << "ellipse, mode " << c.Name;
    }
}

TEST_F(CanvasTest, FillRectReplacesPixelsWhateverThePen)
{
    Vary();
    canvas.Brush.Color = 0x102030;
    for (TPenMode mode : {pmXor, pmNot, pmNop, pmBlack}) {
        canvas.Pen.Mode = mode;
        FillRect(canvas, 2, 3, 12, 8);
        for (int y = 3; y < 8; ++y)
            for (int x = 2; x < 12; ++x)
                ASSERT_EQ(Hex(GetPixel(canvas, x, y)), Hex(0x102030)) << x << "," << y;
    }
    EXPECT_NE(GetPixel(canvas, 12, 3), 0x102030u) << "right edge is exclusive";
    EXPECT_NE(GetPixel(canvas, 2, 8), 0x102030u) << "bottom edge is exclusive";
}

// White, filled as bytes in long runs and pixel by pixel in short ones, covers exactly its
// rectangle: rows whole across the canvas, and a short run inside one.
TEST_F(CanvasTest, WhiteFillCoversExactlyItsRectangleInLongAndShortRuns)
{
    Vary();
    const QImage before = Snapshot();
    canvas.Brush.Color = clWhite;
    FillRect(canvas, 0, 10, 64, 12);
    FillRect(canvas, 3, 20, 50, 21);
    std::set<std::pair<int, int>> expected;
    for (int x = 0; x < 64; ++x)
        for (int y = 10; y < 12; ++y)
            if (before.pixel(x, y) != 0xFFFFFFFFu)
                expected.insert({x, y});
    for (int x = 3; x < 50; ++x)
        if (before.pixel(x, 20) != 0xFFFFFFFFu)
            expected.insert({x, 20});
    EXPECT_EQ(Changes(before), expected);
    EXPECT_EQ(Hex(GetPixel(canvas, 0, 11)), Hex(clWhite));
    EXPECT_EQ(Hex(GetPixel(canvas, 49, 20)), Hex(clWhite));
}

TEST_F(CanvasTest, LineCoversBothEndsOnePixelPerStepTheSameInEitherDirection)
{
    const QImage white = Snapshot();
    canvas.Pen.Color = 0;
    Polyline(canvas, 1, 1, 7, 4);
    const auto forward = Changes(white);
    // Worked by hand: seven steps along x, y = 1 + round(t * 3 / 6), halves upwards.
    const std::set<std::pair<int, int>> expected = {{1, 1}, {2, 2}, {3, 2}, {4, 3},
                                                    {5, 3}, {6, 4}, {7, 4}};
    EXPECT_EQ(forward, expected);
    ResizeCanvas(canvas, 0, 0);
    ResizeCanvas(canvas, 64, 48);
    Polyline(canvas, 7, 4, 1, 1);
    EXPECT_EQ(Changes(white), expected);
}

// Every direction, including the diagonals and the axes where a coordinate moves one pixel per
// step, against the line's definition: centres x1 + round(t dx / n), y1 + round(t dy / n) for
// t = 0..n, halves upwards, each stamping the pen's square.
TEST_F(CanvasTest, LinesInEveryDirectionCoverExactlyTheirStampedCentres)
{
    const auto roundedShare = [](long t, long d, long n) {  // round(t d / n), halves upwards
        const long a = 2 * t * d + n, b = 2 * n;
        return a / b - (a % b != 0 && a < 0 ? 1 : 0);
    };
    const QImage white = Snapshot();
    canvas.Pen.Color = 0;
    for (int width : {1, 2, 3})
        for (int dx = -23; dx <= 23; dx += 1)
            for (int dy : {-17, -9, -4, -1, 0, 1, 3, 8, 16}) {
                const int x1 = 31, y1 = 23, x2 = x1 + dx, y2 = y1 + dy;
                canvas.Pen.Width = width;
                FillRect(canvas, 0, 0, 64, 48);
                Polyline(canvas, x1, y1, x2, y2);
                // Counted from the upper end (the left one on a row), so that both directions
                // of drawing give the same pixels.
                const bool upward = dy < 0 || (dy == 0 && dx < 0);
                const long ax = upward ? x2 : x1, ay = upward ? y2 : y1;
                const long ex = upward ? -dx : dx, ey = upward ? -dy : dy;
                const long n = std::max(std::abs(dx), std::abs(dy));
                const int back = (width - 1) / 2;
                std::set<std::pair<int, int>> expected;
                for (long t = 0; t <= n; ++t) {
                    const long x = n == 0 ? ax : ax + roundedShare(t, ex, n);
                    const long y = n == 0 ? ay : ay + roundedShare(t, ey, n);
                    for (long sy = y - back; sy < y - back + width; ++sy)
                        for (long sx = x - back; sx < x - back + width; ++sx)
                            if (sx >= 0 && sx < 64 && sy >= 0 && sy < 48)
                                expected.insert({int(sx), int(sy)});
                }
                ASSERT_EQ(Changes(white), expected) << dx << "," << dy << " width " << width;
            }
}

TEST_F(CanvasTest, WidePenStampsASquareOnEveryStep)
{
    const QImage white = Snapshot();
    canvas.Pen.Color = 0;
    canvas.Pen.Width = 3;
    Polyline(canvas, 10, 10, 20, 10);
    const auto changed = Changes(white);
    // Squares of 3 x 3 around (10, 10) ... (20, 10): the ends reach one pixel further out.
    EXPECT_EQ(changed.size(), 13u * 3u);
    EXPECT_TRUE(changed.count({9, 9}) && changed.count({21, 11}));
    EXPECT_FALSE(changed.count({8, 10}) || changed.count({22, 10}) || changed.count({10, 12}));
}

TEST_F(CanvasTest, ExclusiveOrTwiceRestoresEveryPixel)
{
    Vary();
    const QImage before = Snapshot();
    canvas.Pen.Mode = pmXor;
    canvas.Pen.Color = 0x5A5AA5;
    canvas.Brush.Color = 0x33CC0F;
    struct Figure {
        int X1, Y1, X2, Y2, Width;
    };
    const Figure figures[] = {
        {3, 4, 50, 30, 1},    {50, 30, 3, 4, 1},   {0, 47, 63, 0, 2},   {10, 10, 10, 40, 3},
        {-20, 5, 90, 20, 5},  {5, 5, 5, 5, 1},     {31, 2, 32, 46, 4},  {60, -10, -5, 70, 1},
    };
    for (const Figure& f : figures) {
        canvas.Pen.Width = f.Width;
        Polyline(canvas, f.X1, f.Y1, f.X2, f.Y2);
        EXPECT_FALSE(Changes(before).empty());
        Polyline(canvas, f.X1, f.Y1, f.X2, f.Y2);
        EXPECT_TRUE(Changes(before).empty()) << "line " << f.X1 << "," << f.Y1 << " " << f.X2
                                             << "," << f.Y2 << " width " << f.Width;
        Ellipse(canvas, f.X1, f.Y1, f.X2, f.Y2);
        Ellipse(canvas, f.X1, f.Y1, f.X2, f.Y2);
        EXPECT_TRUE(Changes(before).empty()) << "ellipse " << f.X1 << "," << f.Y1 << " "
                                             << f.X2 << "," << f.Y2 << " width " << f.Width;
    }
}

// Outline and interior in the same color, drawn in exclusive-or on white: one solid disc,
// exactly the pixels the same circle covers in copy mode.
TEST_F(CanvasTest, ExclusiveOrFilledCircleIsOneSolidDisc)
{
    const QImage white = Snapshot();
    canvas.Pen.Color = canvas.Brush.Color = 0x00A000;
    Ellipse(canvas, 20, 10, 40, 30);
    const auto disc = Changes(white);
    ResizeCanvas(canvas, 0, 0);
    ResizeCanvas(canvas, 64, 48);
    canvas.Pen.Mode = pmXor;
    Ellipse(canvas, 20, 10, 40, 30);
    EXPECT_EQ(Changes(white), disc);
    for (const auto& [x, y] : disc)
        ASSERT_EQ(Hex(GetPixel(canvas, x, y)), Hex(0xFFFFFF ^ 0x00A000)) << x << "," << y;
}

TEST_F(CanvasTest, EllipseFillsItsBoxLeftAndTopIncludedRightAndBottomNot)
{
    canvas.Pen.Color = 0x0000FF;
    canvas.Brush.Color = 0x00FF00;
    Ellipse(canvas, 20, 10, 40, 30);  // a circle of radius 10 around (30, 20)
    std::set<std::pair<int, int>> outline, interior;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) {
            const TColor c = GetPixel(canvas, x, y);
            if (c == 0x0000FF)
                outline.insert({x, y});
            else if (c == 0x00FF00)
                interior.insert({x, y});
            else
                ASSERT_EQ(Hex(c), Hex(clWhite)) << x << "," << y;
        }
    EXPECT_TRUE(outline.count({20, 20}) && outline.count({39, 20}));
    EXPECT_TRUE(outline.count({30, 10}) && outline.count({30, 29}));
    EXPECT_FALSE(outline.count({40, 20}) || outline.count({30, 30}) || outline.count({19, 20}));
    // The outline closes: no interior pixel touches the outside.
    for (const auto& [x, y] : interior)
        for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
            ASSERT_NE(GetPixel(canvas, x + dx, y + dy), clWhite) << x << "," << y;
    // Symmetric about the box centre (30, 20) in pixel edges.
    for (const auto& [x, y] : outline)
        ASSERT_TRUE(outline.count({59 - x, y}) && outline.count({x, 39 - y})) << x << "," << y;
}

TEST_F(CanvasTest, ReportsOnlyTheTouchedRectangleClippedToTheImage)
{
    canvas.Changed = Record;
    canvas.Pen.Width = 1;
    Polyline(canvas, 3, 4, 10, 6);
    Ellipse(canvas, 20, 10, 40, 30);
    Ellipse(canvas, 50, 40, 80, 70);  // its rows 40..47 start at x = 52 at the earliest
    FillRect(canvas, -5, -5, 4, 3);
    SetPixel(canvas, 7, 8, 0);
    Polyline(canvas, 100, 100, 200, 100);
    Ellipse(canvas, -30, -30, -10, -10);
    const std::vector<QRect> expected = {QRect(3, 4, 8, 3), QRect(20, 10, 20, 20),
                                         QRect(52, 40, 12, 8), QRect(0, 0, 4, 3),
                                         QRect(7, 8, 1, 1)};
    EXPECT_EQ(Reported, expected);
}

// A long slanted line asks for a repaint of little more than its pixels, never of its
// bounding box, and every pixel it changes lies in some reported rectangle.
TEST_F(CanvasTest, LongLinesReportSmallRectanglesCoveringEveryChange)
{
    const QImage white = Snapshot();
    canvas.Changed = Record;
    canvas.Pen.Color = 0;
    Polyline(canvas, 2, 1, 61, 46);
    long area = 0;
    for (const QRect& rect : Reported)
        area += long(rect.width()) * rect.height();
    EXPECT_LT(area, 60L * 46 / 4) << "reported " << area << " pixels for a 60 x 46 box";
    for (const auto& [x, y] : Changes(white)) {
        bool covered = false;
        for (const QRect& rect : Reported)
            covered = covered || rect.contains(x, y);
        ASSERT_TRUE(covered) << x << "," << y;
    }
}

TEST_F(CanvasTest, FiguresFarOffTheImageDrawOnlyTheirVisiblePart)
{
    canvas.Pen.Color = 0;
    Polyline(canvas, -2000000000, -2000000000, 2000000000, 2000000000);
    for (int i = 0; i < 48; ++i)
        ASSERT_EQ(Hex(GetPixel(canvas, i, i)), Hex(0)) << i;
    // The image lies deep inside this circle: all of it is interior.
    canvas.Brush.Color = 0x00FF00;
    Ellipse(canvas, -2000000000, -2000000000, 2000000000, 2000000000);
    EXPECT_EQ(Hex(GetPixel(canvas, 0, 0)), Hex(0x00FF00));
    EXPECT_EQ(Hex(GetPixel(canvas, 63, 47)), Hex(0x00FF00));
    TextOut(canvas, 2147483600, 2147483600, "Ende");
    TextOut(canvas, -2147483600, 10, "Anfang");
    canvas.Pen.Width = 1 << 30;
    Polyline(canvas, 2000000000, -2000000000, -2000000000, 2000000000);
    EXPECT_EQ(Hex(GetPixel(canvas, 0, 0)), Hex(0));
    EXPECT_EQ(Hex(GetPixel(canvas, 63, 47)), Hex(0));
}

TEST_F(CanvasTest, TextIsDrawnInFontColorOverTheBrushInCopyMode)
{
    ResizeCanvas(canvas, 160, 48);
    Vary();
    canvas.Changed = Record;
    canvas.Pen.Mode = pmXor;
    canvas.Font.Name = "Courier";
    canvas.Font.PixelHeight = 13;
    canvas.Font.Color = 0x0000A0;
    canvas.Brush.Color = 0xFFFFFF;
    const std::string text = Win1252::FromUtf8("Exzentrizität");
    const int w = TextWidth(canvas, text), h = TextHeight(canvas, text);
    TextOut(canvas, 5, 7, text);
    ASSERT_EQ(Reported.size(), 1u);
    EXPECT_EQ(Reported[0], QRect(5, 7, w, h));
    int ink = 0;
    for (int y = 7; y < 7 + h; ++y)
        for (int x = 5; x < 5 + w; ++x) {
            const TColor c = GetPixel(canvas, x, y);
            ASSERT_TRUE(c == 0x0000A0 || c == 0xFFFFFF) << x << "," << y << " is " << Hex(c);
            ink += c == 0x0000A0;
        }
    EXPECT_GT(ink, 20);

    // A clear brush leaves the cell's background as it was.
    Vary();
    const QImage before = Snapshot();
    canvas.Brush.Style = bsClear;
    TextOut(canvas, 5, 7, "T");
    for (const auto& [x, y] : Changes(before))
        ASSERT_EQ(Hex(GetPixel(canvas, x, y)), Hex(0x0000A0)) << x << "," << y;
}

// "Courier" and "System" resolve to installed monospaced faces that hold the German letters.
TEST_F(CanvasTest, CourierAndSystemAreMonospacedWithUmlauts)
{
    for (const char* name : {"Courier", "System"}) {
        canvas.Font.Name = name;
        canvas.Font.PixelHeight = 13;
        EXPECT_EQ(TextWidth(canvas, "i"), TextWidth(canvas, "W")) << name;
        EXPECT_GT(TextWidth(canvas, "T"), 3) << name;
        EXPECT_GT(TextHeight(canvas, "T"), 10) << name;
        const std::string umlaut = Win1252::FromUtf8("ä");
        EXPECT_EQ(TextWidth(canvas, umlaut), TextWidth(canvas, "a")) << name;
        ResizeCanvas(canvas, 0, 0);
        ResizeCanvas(canvas, 64, 48);
        TextOut(canvas, 0, 0, "a");
        TextOut(canvas, 20, 0, umlaut);
        const int w = TextWidth(canvas, "a"), h = TextHeight(canvas, "a");
        EXPECT_NE(CanvasImage::View(canvas.Image).copy(0, 0, w, h), CanvasImage::View(canvas.Image).copy(20, 0, w, h)) << name;
    }
}

TEST_F(CanvasTest, BoldTextIsWiderOrDarker)
{
    canvas.Font.Name = "Courier";
    canvas.Font.PixelHeight = 20;
    auto inkOf = [&] {
        ResizeCanvas(canvas, 0, 0);
        ResizeCanvas(canvas, 64, 48);
        TextOut(canvas, 0, 0, "TM");
        int ink = 0;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x)
                ink += GetPixel(canvas, x, y) != clWhite;
        return ink;
    };
    const int regular = inkOf();
    canvas.Font.Bold = true;
    EXPECT_GT(inkOf(), regular);
}

} // namespace
