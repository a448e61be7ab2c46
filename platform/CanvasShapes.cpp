// Lines and ellipses, rasterised as horizontal runs so that each covered pixel is combined
// with the image exactly once by the pen mode. Only rows that lie on the image are computed,
// so figures far off the image cost no more than figures on it.
#include "platform/CanvasShapes.h"

#include "platform/Canvas.h"
#include "platform/CanvasRaster.h"
#include "platform/ExactMath.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace Platform {
namespace {

using Int = std::int64_t;

// A line from (x1, y1) to (x2, y2) as its sequence of pixel centres t = 0..n, one per step
// of the longer axis: the classic digital line, both ends included, with
// x(t) = x1 + round(t dx / n) and y(t) = y1 + round(t dy / n), halves rounded upwards.
// Both coordinates are monotonic in t, and the line is stored with y growing, so that
// drawing it in either direction covers the same pixels.
struct DigitalLine {
    Int X1, Y1, Dx, Dy, N;

    DigitalLine(Int x1, Int y1, Int x2, Int y2)
    {
        if (y2 < y1 || (y2 == y1 && x2 < x1))
            std::swap(x1, x2), std::swap(y1, y2);
        X1 = x1, Y1 = y1, Dx = x2 - x1, Dy = y2 - y1;
        N = std::max(Dx < 0 ? -Dx : Dx, Dy);
    }
    Int X(Int t) const
    {
        if (N == 0)
            return X1;
        // A line no steeper than the diagonal moves one column per step: no division needed.
        if (Dx == N || Dx == -N)
            return Dx > 0 ? X1 + t : X1 - t;
        return X1 + ExactMath::RoundedRatio(t, Dx, N);
    }
    // The first step whose centre lies on row y or below it; N + 1 if there is none.
    // y(t) >= y1 + k holds exactly when 2 t dy + n >= 2 n k, that is t >= n (2k - 1) / (2 dy).
    Int FirstAtOrBelow(Int y) const
    {
        const Int k = y - Y1;
        if (k <= 0)
            return 0;
        if (k > Dy)
            return N + 1;
        if (N == Dy)  // at least as steep as the diagonal: one step per row
            return k;
        return ExactMath::CeilOddRatio(N, k, Dy);
    }
};

// One row of an ellipse: the pixels Left..Right, empty when Left > Right.
struct Run {
    Int Left = 0, Right = -1;
    bool Empty() const { return Left > Right; }
};

Run Intersect(Run a, Run b)
{
    return {std::max(a.Left, b.Left), std::min(a.Right, b.Right)};
}

// The largest integer u with u^2 h <= w a, for w, a, h < 2^40 and h > 0: that is
// floor(sqrt(w a / h)), found from a floating estimate and settled by exact comparisons.
std::uint64_t RootOfRatio(std::uint64_t w, std::uint64_t a, std::uint64_t h)
{
    using ExactMath::Multiply;
    const auto limit = Multiply(w, a);
    auto u = static_cast<std::uint64_t>(
        std::sqrt(static_cast<double>(w) * static_cast<double>(a) / static_cast<double>(h)));
    while (u > 0 && Multiply(u * u, h) > limit)
        --u;
    while (Multiply((u + 1) * (u + 1), h) <= limit)
        ++u;
    return u;
}

// The pixels of row y whose centres lie inside the ellipse inscribed in [x1, x2) x [y1, y2).
// In doubled coordinates around the box centre, u = 2x + 1 - (x1 + x2) and
// v = 2y + 1 - (y1 + y2), a pixel is inside when u^2 H^2 + v^2 W^2 <= W^2 H^2, so
// |u| <= floor(sqrt(W^2 (H^2 - v^2) / H^2)).
Run EllipseRow(Int x1, Int y1, Int x2, Int y2, Int y)
{
    const Int w = x2 - x1, h = y2 - y1;
    if (w <= 0 || h <= 0 || y < y1 || y >= y2)
        return {};
    const Int v = 2 * y + 1 - (y1 + y2);
    Int u;
    if (w < (Int{1} << 20) && h < (Int{1} << 20)) {
        // Exact: W^2 (H^2 - v^2) takes up to 80 bits.
        u = static_cast<Int>(RootOfRatio(static_cast<std::uint64_t>(w * w),
                                         static_cast<std::uint64_t>(h * h - v * v),
                                         static_cast<std::uint64_t>(h * h)));
    } else {
        const long double wd = static_cast<long double>(w), hd = static_cast<long double>(h);
        const long double vd = static_cast<long double>(v);
        u = static_cast<Int>(std::floor(std::sqrt(wd * wd * (hd * hd - vd * vd)) / hd));
    }
    const Int s = x1 + x2;
    // u must have the parity of 1 - s, that is, name a pixel centre.
    if (((u - (1 - s)) % 2 + 2) % 2 != 0)
        --u;
    if (u < 0)
        return {};
    return {(-u + s - 1) / 2, (u + s - 1) / 2};
}

} // namespace

void Polyline(TCanvas& canvas, int x1, int y1, int x2, int y2)
{
    if (canvas.Pen.Style == psClear)
        return;
    const DigitalLine line(x1, y1, x2, y2);
    const Int width = std::max(canvas.Pen.Width, 1);
    const Int back = (width - 1) / 2;  // a centre's square reaches back this far, forward width-1-back
    const TPixel color = ToPixel(canvas.Pen.Color);
    const Int top = std::max<Int>(line.Y1 - back, 0);
    const Int bottom = std::min<Int>(line.Y1 + line.Dy - back + width - 1, canvas.Image.Height - 1);
    // A long slanted line is reported as a stack of small rectangles, a few rows each,
    // rather than as its bounding box, which would cost a repaint of most of the screen.
    constexpr Int bandRows = 4;
    // Each row's pixels are asked for this many rows ahead, near where the line will be, so
    // that the rows' loads from memory overlap instead of waiting one after the other.
    constexpr Int prefetchRows = 16;
    const double columnsPerRow = line.Dy > 0 ? static_cast<double>(line.Dx) / static_cast<double>(line.Dy) : 0.0;
    const Raster::Pixels pixels(canvas.Image);
    Raster::TouchedBox box;
    Int nextFirst = line.FirstAtOrBelow(top + back - width + 1);
    for (Int row = top; row <= bottom; ++row) {
        if ((row - top) % bandRows == 0) {
            Raster::Report(canvas, box);
            box = {};
        }
        if (row + prefetchRows <= bottom)
            Raster::PrefetchPixel(pixels, row + prefetchRows,
                                  line.X1 + static_cast<Int>(columnsPerRow * static_cast<double>(row + prefetchRows - line.Y1)));
        // The squares that cover this row belong to the centres on rows row+back-width+1 .. row+back;
        // with a one-pixel pen, where this row's centres end the next row's begin.
        const Int first = width == 1 ? nextFirst : line.FirstAtOrBelow(row + back - width + 1);
        nextFirst = line.FirstAtOrBelow(row + back + 1);
        const Int last = nextFirst - 1;
        if (first > last)
            continue;
        const Int xa = line.X(first), xb = last == first ? xa : line.X(last);
        const Int left = std::min(xa, xb) - back, right = std::max(xa, xb) - back + width - 1;
        Raster::CombineRun(pixels, row, left, right, color, canvas.Pen.Mode);
        box.Add(row, left, right);
    }
    Raster::Report(canvas, box);
}

void Ellipse(TCanvas& canvas, int x1, int y1, int x2, int y2)
{
    Int left = std::min(x1, x2), right = std::max(x1, x2);
    Int top = std::min(y1, y2), bottom = std::max(y1, y2);
    if (left == right || top == bottom)
        return;
    const bool outlined = canvas.Pen.Style != psClear;
    const bool filled = canvas.Brush.Style != bsClear;
    // The interior is what lies inside the ellipse shrunk by the pen width less one, with
    // every four-neighbour inside it too; all else of the ellipse is outline. So the outline
    // is a closed ring at least one pixel wide, and outline and interior never overlap.
    const Int inset = outlined ? std::max(canvas.Pen.Width, 1) - 1 : 0;
    auto inner = [&](Int y) {
        return EllipseRow(left + inset, top + inset, right - inset, bottom - inset, y);
    };
    const TPixel pen = ToPixel(canvas.Pen.Color), brush = ToPixel(canvas.Brush.Color);
    const TPenMode mode = canvas.Pen.Mode;
    const Int firstRow = std::max<Int>(top, 0);
    const Int lastRow = std::min<Int>(bottom, canvas.Image.Height) - 1;
    const Raster::Pixels pixels(canvas.Image);
    Raster::TouchedBox box;
    Run above = inner(firstRow - 1), here = inner(firstRow);
    for (Int y = firstRow; y <= lastRow; ++y) {
        const Run below = inner(y + 1);
        const Run all = EllipseRow(left, top, right, bottom, y);
        const Run in = outlined ? Intersect(Intersect({here.Left + 1, here.Right - 1}, above), below) : all;
        above = here;
        here = below;
        if (all.Empty())
            continue;
        box.Add(y, all.Left, all.Right);
        if (in.Empty()) {
            if (outlined)
                Raster::CombineRun(pixels, y, all.Left, all.Right, pen, mode);
            continue;
        }
        if (outlined) {
            Raster::CombineRun(pixels, y, all.Left, in.Left - 1, pen, mode);
            Raster::CombineRun(pixels, y, in.Right + 1, all.Right, pen, mode);
        }
        if (filled)
            Raster::CombineRun(pixels, y, in.Left, in.Right, brush, mode);
    }
    Raster::Report(canvas, box);
}

} // namespace Platform
