// Filled triangles on a bare TCanvas: which pixel centres a triangle takes (inside, and on its
// top and left edges only), triangles that share edges covering a polygon once whichever way
// it is cut, the fill going only where the canvas shows the color behind, the rectangles
// reported as changed, and corners far off the image.
#include "PlainLibrary.h"
#include "platform/Canvas.h"
#include "platform/CanvasShapes.h"
#include "platform/CanvasTriangle.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace Platform;
using TestSupport::Hex;

namespace {

using PixelSet = std::set<std::pair<int, int>>;
struct Corner {
    int x, y;
};

constexpr TColor Fill = 0x3060C0;

std::vector<TRect> Reported;
void Record(const TRect& rect) { Reported.push_back(rect); }

// The pixels one triangle takes on a white canvas of its own.
PixelSet TrianglePixels(Corner a, Corner b, Corner c, int width = 64, int height = 48)
{
    TCanvas canvas;
    ResizeCanvas(canvas, width, height);
    canvas.Brush.Color = Fill;
    FillTriangleBehind(canvas, a.x, a.y, b.x, b.y, c.x, c.y, clWhite);
    PixelSet pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const TColor color = GetPixel(canvas, x, y);
            if (color == Fill)
                pixels.insert({x, y});
            else
                EXPECT_EQ(Hex(color), Hex(clWhite)) << x << "," << y;
        }
    return pixels;
}

// Each pixel and how many triangles of the list take it.
std::map<std::pair<int, int>, int> Coverage(const std::vector<std::vector<Corner>>& triangles)
{
    std::map<std::pair<int, int>, int> count;
    for (const std::vector<Corner>& t : triangles)
        for (const auto& pixel : TrianglePixels(t[0], t[1], t[2]))
            ++count[pixel];
    return count;
}

PixelSet Rectangle(int left, int top, int right, int bottom)  // [left, right) x [top, bottom)
{
    PixelSet pixels;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            pixels.insert({x, y});
    return pixels;
}

// A right triangle with corners (1, 1), (7, 1), (1, 7): its top edge and its left edge are
// taken, the slanted edge and the corners on it are not, whichever order the corners come in.
TEST(CanvasTriangle, TakesCentresInsideAndOnItsTopAndLeftEdges)
{
    PixelSet expected;
    for (int y = 1; y <= 6; ++y)
        for (int x = 1; x <= 7 - y; ++x)
            expected.insert({x, y});
    EXPECT_EQ(TrianglePixels({1, 1}, {7, 1}, {1, 7}), expected);
    EXPECT_EQ(TrianglePixels({1, 7}, {7, 1}, {1, 1}), expected);
    EXPECT_EQ(TrianglePixels({7, 1}, {1, 1}, {1, 7}), expected);
    // No area, no pixel: a point, a line, three corners on one line.
    EXPECT_TRUE(TrianglePixels({5, 5}, {5, 5}, {5, 5}).empty());
    EXPECT_TRUE(TrianglePixels({2, 3}, {20, 3}, {9, 3}).empty());
    EXPECT_TRUE(TrianglePixels({1, 1}, {4, 7}, {7, 13}).empty());
}

// The rule itself, pixel by pixel: the centre inside, or on an edge whose inside lies below it
// (horizontal) or to its right.
PixelSet ByDefinition(Corner a, Corner b, Corner c, int width = 64, int height = 48)
{
    using I = long long;
    auto cross = [](Corner p, Corner q, I x, I y) { return (I{q.x} - p.x) * (y - p.y) - (I{q.y} - p.y) * (x - p.x); };
    const I turn = cross(a, b, c.x, c.y);
    PixelSet pixels;
    if (turn == 0)
        return pixels;
    if (turn < 0)
        std::swap(b, c);
    const Corner edges[3][2] = {{a, b}, {b, c}, {c, a}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            bool in = true;
            for (const auto& edge : edges) {
                const I e = cross(edge[0], edge[1], x, y);
                const I dx = I{edge[1].x} - edge[0].x, dy = I{edge[1].y} - edge[0].y;
                const bool topOrLeft = dy < 0 || (dy == 0 && dx > 0);
                in = in && (e > 0 || (e == 0 && topOrLeft));
            }
            if (in)
                pixels.insert({x, y});
        }
    return pixels;
}

// Triangles of every shape and slope, some with corners far off the image, against the rule:
// the spans carried from row to row give exactly its pixels.
TEST(CanvasTriangle, EveryTriangleTakesExactlyThePixelsOfTheRule)
{
    std::uint64_t seed = 12345;
    auto next = [&seed](int low, int high) {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        return low + static_cast<int>((seed >> 33) % static_cast<std::uint64_t>(high - low + 1));
    };
    for (int i = 0; i < 2000; ++i) {
        const int reach = i % 10 == 9 ? 3000000 : i % 3 == 2 ? 200 : 30;
        auto corner = [&] { return Corner{32 + next(-reach, reach), 24 + next(-reach, reach)}; };
        const Corner a = corner(), b = corner(), c = corner();
        ASSERT_EQ(TrianglePixels(a, b, c), ByDefinition(a, b, c))
            << "(" << a.x << "," << a.y << ") (" << b.x << "," << b.y << ") (" << c.x << "," << c.y << ")";
    }
}

// Two halves of a rectangle, cut along either diagonal, make the rectangle's pixels with
// its left and top sides and without its right and bottom ones (as a box of the canvas), each
// pixel once.
TEST(CanvasTriangle, HalvesOfARectangleMakeItOnceEach)
{
    const PixelSet box = Rectangle(3, 2, 40, 19);
    const std::vector<std::vector<std::vector<Corner>>> cuts = {
        {{{3, 2}, {40, 2}, {40, 19}}, {{3, 2}, {40, 19}, {3, 19}}},
        {{{40, 2}, {3, 19}, {3, 2}}, {{40, 2}, {40, 19}, {3, 19}}},
    };
    for (const auto& cut : cuts) {
        PixelSet covered;
        for (const auto& [pixel, times] : Coverage(cut)) {
            EXPECT_EQ(times, 1) << pixel.first << "," << pixel.second;
            covered.insert(pixel);
        }
        EXPECT_EQ(covered, box);
    }
}

// A convex polygon with slanted, horizontal and vertical edges, cut into triangles in three
// ways: a fan from one corner, a fan from a point inside, and a fan from a point on an edge.
// Every cut covers the same pixels, each once: there is no gap and no overlap between
// triangles that share an edge, whatever its slope.
TEST(CanvasTriangle, EveryCutOfAPolygonCoversItOnce)
{
    const std::vector<Corner> ring = {{10, 2}, {30, 2}, {50, 9}, {57, 25}, {44, 44},
                                      {20, 45}, {5, 33}, {4, 14}};
    auto fan = [&](Corner centre, bool skipEdge) {
        std::vector<std::vector<Corner>> triangles;
        for (std::size_t i = 0; i < ring.size(); ++i) {
            if (skipEdge && i == 0)
                continue;  // the centre lies on this edge
            triangles.push_back({centre, ring[i], ring[(i + 1) % ring.size()]});
        }
        return triangles;
    };
    std::vector<std::vector<Corner>> fromCorner;
    for (std::size_t i = 1; i + 1 < ring.size(); ++i)
        fromCorner.push_back({ring[0], ring[i], ring[i + 1]});
    PixelSet first;
    for (const auto& cut : {fromCorner, fan({29, 24}, false), fan({20, 2}, true)}) {
        PixelSet covered;
        for (const auto& [pixel, times] : Coverage(cut)) {
            EXPECT_EQ(times, 1) << pixel.first << "," << pixel.second;
            covered.insert(pixel);
        }
        if (first.empty())
            first = covered;
        EXPECT_EQ(covered, first);
    }
    // By Pick's theorem the polygon (area 1808) holds 1792 lattice points inside and 34 on
    // its edges, of which the top and left ones are taken.
    EXPECT_GE(first.size(), 1792u);
    EXPECT_LE(first.size(), 1792u + 34u);
}

// The fill goes behind what is drawn: only the pixels that show the color behind change; a
// fill over a filled triangle changes nothing and reports nothing.
TEST(CanvasTriangle, FillsOnlyWhereTheColorBehindShows)
{
    TCanvas canvas;
    ResizeCanvas(canvas, 64, 48);
    canvas.Pen.Color = 0x0000A0;
    Polyline(canvas, 0, 20, 63, 20);
    SetPixel(canvas, 10, 10, 0x123456);
    const TPixelImage before = canvas.Image;
    canvas.Brush.Color = Fill;
    FillTriangleBehind(canvas, 2, 2, 60, 2, 2, 40, clWhite);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) {
            const TColor was = FromPixel(before.Pixel(x, y)), now = GetPixel(canvas, x, y);
            const bool inside = x >= 2 && y >= 2 && 38 * (x - 2) + 58 * (y - 2) < 58 * 38;
            ASSERT_EQ(Hex(now), Hex(inside && was == clWhite ? Fill : was)) << x << "," << y;
        }
    canvas.Changed = Record;
    Reported.clear();
    canvas.Brush.Color = 0x00FF00;
    FillTriangleBehind(canvas, 2, 2, 60, 2, 2, 40, clWhite);
    EXPECT_TRUE(Reported.empty());
    EXPECT_EQ(Hex(GetPixel(canvas, 5, 5)), Hex(Fill));
    // Behind another color: only that color's pixels change.
    FillTriangleBehind(canvas, 0, 0, 63, 0, 0, 47, 0x0000A0);
    EXPECT_EQ(Hex(GetPixel(canvas, 5, 20)), Hex(0x00FF00));
    EXPECT_EQ(Hex(GetPixel(canvas, 5, 5)), Hex(Fill));
    canvas.Brush.Style = bsClear;
    FillTriangleBehind(canvas, 0, 0, 63, 0, 0, 47, Fill);
    EXPECT_EQ(Hex(GetPixel(canvas, 5, 5)), Hex(Fill));
}

// A long slanted triangle asks for a repaint of little more than its pixels, and every
// pixel it changes lies in some reported rectangle, clipped to the image.
TEST(CanvasTriangle, ReportsSmallRectanglesCoveringEveryChange)
{
    TCanvas canvas;
    ResizeCanvas(canvas, 64, 48);
    const TPixelImage white = canvas.Image;
    canvas.Changed = Record;
    Reported.clear();
    canvas.Brush.Color = Fill;
    FillTriangleBehind(canvas, 1, 1, 80, 60, 3, -5, clWhite);
    long area = 0;
    for (const TRect& rect : Reported) {
        EXPECT_EQ(Intersected(rect, TRect{0, 0, 63, 47}), rect) << rect.Left << "," << rect.Top;
        area += long(rect.Width()) * rect.Height();
    }
    long changed = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) {
            if (white.Pixel(x, y) == canvas.Image.Pixel(x, y))
                continue;
            ++changed;
            bool covered = false;
            for (const TRect& rect : Reported)
                covered = covered || rect.Contains(x, y);
            ASSERT_TRUE(covered) << x << "," << y;
        }
    EXPECT_GT(changed, 100);
    EXPECT_LT(area, 64L * 48 / 2) << "reported " << area << " pixels for " << changed << " changed";
}

// Corners far off the image draw only the visible part, and the same pixels as corners near
// it on the same edges: the fill is exact however long the edges are.
TEST(CanvasTriangle, CornersFarOffTheImageDrawTheSameEdges)
{
    EXPECT_EQ(TrianglePixels({INT_MIN, INT_MIN}, {INT_MAX, INT_MIN}, {INT_MAX, INT_MAX}),
              TrianglePixels({-100, -100}, {100, -100}, {100, 100}));
    // The slanted edge through (5, 0) along (7, 3) crosses the image; the others lie off it.
    const int k = 70000000;
    EXPECT_EQ(TrianglePixels({5 - 7 * k, -3 * k}, {5 + 7 * k, 3 * k}, {5 + 7 * k, -3 * k}),
              TrianglePixels({5 - 7 * 20, -3 * 20}, {5 + 7 * 20, 3 * 20}, {5 + 7 * 20, -3 * 20}));
    // The image wholly inside: every pixel.
    EXPECT_EQ(TrianglePixels({-400000000, -400000000}, {400000000, -1}, {-1, 400000000}).size(),
              64u * 48u);
}

} // namespace
