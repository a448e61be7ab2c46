// Filled triangles with their corners at pixel centres, rasterised exactly in integers: a
// pixel belongs to a triangle when its centre lies inside it, or on an edge that is a top or a
// left edge. Of two triangles that share an edge, only one takes the centres on it, so a fan of
// triangles covers each pixel of its polygon once, with no gap and no overlap.
#include "platform/CanvasTriangle.h"

#include "platform/Canvas.h"
#include "platform/CanvasRaster.h"
#include "platform/ExactMath.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace Platform {
namespace {

using Int = std::int64_t;

// Corners are taken within this many pixels of the origin: every product below then stays
// under 2^62, inside 64 bits.
constexpr Int Reach = Int{1} << 29;

using ExactMath::FloorDiv;

Int CeilDiv(Int a, Int b)  // b > 0
{
    return -FloorDiv(-a, b);
}

// The edge from (X, Y) by (Dx, Dy), of a triangle that lies to its left as y grows downwards:
// E(x, y) = Dx (y - Y) - Dy (x - X) is positive inside. A centre with E = 0 belongs to the
// triangle only on a top edge (horizontal, the triangle below it) or a left edge (the
// triangle to its right, Dy < 0); Bias is 1 for the other edges, and a centre needs E >= Bias.
struct Edge {
    Int X, Y, Dx, Dy, Bias;

    Edge(Int x1, Int y1, Int x2, Int y2) : X(x1), Y(y1), Dx(x2 - x1), Dy(y2 - y1)
    {
        const bool topOrLeft = Dy < 0 || (Dy == 0 && Dx > 0);
        Bias = topOrLeft ? 0 : 1;
    }

    // Narrows [left, right] to the columns of row y whose centres this edge admits.
    void Narrow(Int y, Int& left, Int& right) const
    {
        // E(x, y) >= Bias  <=>  a - Dy (x - X) >= 0.
        const Int a = Dx * (y - Y) - Bias;
        if (Dy == 0) {
            if (a < 0)
                right = left - 1;
        } else if (Dy < 0) {
            left = std::max(left, X + CeilDiv(-a, -Dy));
        } else {
            right = std::min(right, X + FloorDiv(a, Dy));
        }
    }
};

} // namespace

void FillTriangleBehind(TCanvas& canvas, int x1, int y1, int x2, int y2, int x3, int y3, TColor behind)
{
    if (canvas.Brush.Style == bsClear)
        return;
    auto within = [](int v) { return std::clamp<Int>(v, -Reach, Reach); };
    Int ax = within(x1), ay = within(y1), bx = within(x2), by = within(y2), cx = within(x3), cy = within(y3);
    // Corners in the order that puts the inside on every edge's positive side.
    const Int turn = (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
    if (turn == 0)
        return;  // no area, no pixel
    if (turn < 0)
        std::swap(bx, cx), std::swap(by, cy);
    const Edge edges[] = {{ax, ay, bx, by}, {bx, by, cx, cy}, {cx, cy, ax, ay}};

    const Raster::Pixels pixels(canvas.Image);
    const Int top = std::max<Int>(std::min({ay, by, cy}), 0);
    const Int bottom = std::min<Int>(std::max({ay, by, cy}), pixels.Height - 1);
    const Int leftmost = std::max<Int>(std::min({ax, bx, cx}), 0);
    const Int rightmost = std::min<Int>(std::max({ax, bx, cx}), pixels.Width - 1);
    const TPixel under = ToPixel(behind), brush = ToPixel(canvas.Brush.Color);
    // What changed, a few rows at a time: a long slanted triangle is reported as a stack of
    // small rectangles rather than as its bounding box.
    constexpr Int bandRows = 4;
    Raster::TouchedBox box;
    for (Int y = top; y <= bottom; ++y) {
        if ((y - top) % bandRows == 0) {
            Raster::Report(canvas, box);
            box = {};
        }
        Int left = leftmost, right = rightmost;
        for (const Edge& edge : edges)
            edge.Narrow(y, left, right);
        auto* row = reinterpret_cast<TPixel*>(pixels.Bits + y * pixels.BytesPerLine);
        Int first = right + 1, last = left - 1;
        for (Int x = left; x <= right; ++x) {
            if ((row[x] | 0xFF000000u) != under)
                continue;
            row[x] = brush;
            first = std::min(first, x);
            last = x;
        }
        box.Add(y, first, last);
    }
    Raster::Report(canvas, box);
}

} // namespace Platform
