// The copy of what the window shows and the choice of rectangles for a repaint: the touched
// window rectangles are compared row by row with the copy, the differing pixels gathered as
// spans of each row, and neighbouring rows joined into bands while one band costs less than
// two.
#include "desktop/ShownPicture.h"

#include "platform/Canvas.h"
#include "platform/ExactMath.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <future>
#include <system_error>
#include <utility>
#include <vector>

namespace ShownPicture {
namespace {

// Canvas pixels as last painted, the canvas's size; on huge pages as the canvas is, since a
// repaint compares rows far apart.
Platform::TPixelImage Shown;
bool Known = false;   // whether every pixel of Shown was painted since its size was set
// A copy being made beforehand, for a canvas of ComingSize; taken by the next paint that needs one.
std::future<Platform::TPixelImage> Coming;
QSize ComingSize;

// Pixels left..right (both included) of one canvas row.
struct Span {
    int Y, Left, Right;
};

// The cost in bytes of a band of rows with these spans of columns (sorted, apart), each
// span's columns covering zoom window pixels: spans nearer than a rectangle's cost are
// joined. With out, the band's rectangles (window pixels) are added to it.
std::int64_t BandCost(const std::vector<Span>& spans, int top, int rows, int zoom, int rectangleCost,
                      std::vector<QRect>* out)
{
    const std::int64_t pixelBytes = 4LL * zoom * zoom * rows;  // one column of the band
    std::int64_t cost = 0;
    for (std::size_t i = 0; i < spans.size();) {
        int right = spans[i].Right;
        std::size_t j = i + 1;
        while (j < spans.size() && (spans[j].Left - right - 1) * pixelBytes < rectangleCost)
            right = spans[j++].Right;
        cost += rectangleCost + (right - spans[i].Left + 1) * pixelBytes;
        if (out)
            out->emplace_back(spans[i].Left * zoom, top * zoom, (right - spans[i].Left + 1) * zoom, rows * zoom);
        i = j;
    }
    return cost;
}

// The union of two sorted lists of spans that each keep apart, sorted and apart again.
void Unite(const std::vector<Span>& a, const std::vector<Span>& b, std::vector<Span>& united)
{
    united.clear();
    std::size_t i = 0, j = 0;
    while (i < a.size() || j < b.size()) {
        const Span next = j == b.size() || (i < a.size() && a[i].Left <= b[j].Left) ? a[i++] : b[j++];
        if (!united.empty() && next.Left <= united.back().Right + 1)
            united.back().Right = std::max(united.back().Right, next.Right);
        else
            united.push_back(next);
    }
}

// Adds pixel columns first..last of row y to the spans, joined to the last span where it
// ends right before them.
void AddSpan(std::vector<Span>& spans, int y, int first, int last)
{
    if (!spans.empty() && spans.back().Y == y && spans.back().Right + 1 == first)
        spans.back().Right = last;
    else
        spans.push_back({y, first, last});
}

// Whether any of eight pixels differ, read as four 64-bit words each (loaded straight into
// registers: gathered in an array first, the words went through memory once more).
bool EightDiffer(const std::uint32_t* a, const std::uint32_t* b)
{
    std::uint64_t differ = 0;
    for (int i = 0; i < 8; i += 2) {
        std::uint64_t u, v;
        std::memcpy(&u, a + i, 8);
        std::memcpy(&v, b + i, 8);
        differ |= u ^ v;
    }
    return differ != 0;
}

// Appends the spans of one row, columns left..right, where now and shown differ. Most
// pixels agree: they are passed over eight at a time.
void DifferingSpans(const std::uint32_t* now, const std::uint32_t* shown, int y, int left, int right,
                    std::vector<Span>& spans)
{
    int x = left;
    for (; x + 7 <= right; x += 8) {
        if (!EightDiffer(now + x, shown + x))
            continue;
        // Which of the eight differ, as bits, without a branch for each; then their runs.
        unsigned mask = 0;
        for (int i = 0; i < 8; ++i)
            mask |= static_cast<unsigned>(now[x + i] != shown[x + i]) << i;
        while (mask != 0) {
            const int first = std::countr_zero(mask);
            const int length = std::countr_one(mask >> first);
            AddSpan(spans, y, x + first, x + first + length - 1);
            mask &= ~(((1u << length) - 1) << first);
        }
    }
    for (; x <= right; ++x)
        if (now[x] != shown[x])
            AddSpan(spans, y, x, x);
}

void Prefetch(const std::uint32_t* address)
{
#if defined(__GNUC__)
    __builtin_prefetch(address);
#else
    (void)address;
#endif
}

using Platform::ExactMath::FloorDiv;

QSize SizeOf(const Platform::TPixelImage& image)
{
    return {image.Width, image.Height};
}

} // namespace

void Prepare(const QSize& size)
{
    if (SizeOf(Shown) == size || (Coming.valid() && ComingSize == size))
        return;
    try {
        Coming = std::async(std::launch::async, [size] { return Platform::NewPixelImage(size.width(), size.height()); });
        ComingSize = size;
    } catch (const std::system_error&) {
        // No thread to spare: the first paint makes the copy itself.
    }
}

void Painted(const QImage& canvas, const QRect& rect)
{
    if (SizeOf(Shown) != canvas.size() || canvas.format() != QImage::Format_RGB32) {
        // A copy made for another size is let go.
        Platform::TPixelImage ready = Coming.valid() ? Coming.get() : Platform::TPixelImage();
        Shown = SizeOf(ready) == canvas.size() ? std::move(ready) : Platform::NewPixelImage(canvas.width(), canvas.height());
        Known = false;
    }
    const QRect copied = rect & canvas.rect();
    if (copied.isEmpty() || Shown.Null() || canvas.format() != QImage::Format_RGB32)
        return;
    for (int y = copied.top(); y <= copied.bottom(); ++y)
        std::memcpy(Shown.Row(y) + copied.left(),
                    canvas.constScanLine(y) + static_cast<std::ptrdiff_t>(copied.left()) * 4,
                    static_cast<std::size_t>(copied.width()) * 4);
    if (copied == canvas.rect())
        Known = true;
}

QRegion Changed(const QImage& canvas, const QRegion& touched, int zoom, int rectangleCost)
{
    if (!Known || SizeOf(Shown) != canvas.size() || canvas.format() != QImage::Format_RGB32 || zoom < 1)
        return touched;

    const QRect bounds = canvas.rect();
    const uchar* nowBits = canvas.constBits();
    const uchar* shownBits = reinterpret_cast<const uchar*>(Shown.Pixels.get());
    const qsizetype bytesPerLine = canvas.bytesPerLine();
    auto rowOf = [bytesPerLine](const uchar* bits, int y) {
        return reinterpret_cast<const std::uint32_t*>(bits + y * bytesPerLine);
    };

    // The touched rectangles in canvas pixels, band by band (rectangles of one band share
    // their rows). The copy's rows were last read a tick ago and lie far apart: asking for
    // all of them first lets the memory fetch them side by side instead of one by one.
    struct Columns {
        int Left, Right;
    };
    static std::vector<Columns> columns;
    static std::vector<std::pair<int, int>> bands;  // rows top..bottom, then the band's columns
    static std::vector<std::size_t> bandEnds;
    columns.clear();
    bands.clear();
    bandEnds.clear();
    for (auto rect = touched.begin(); rect != touched.end(); ++rect) {
        const int top = std::max(FloorDiv(rect->top(), zoom), 0);
        const int bottom = std::min(FloorDiv(rect->bottom(), zoom), bounds.bottom());
        const int left = std::max(FloorDiv(rect->left(), zoom), 0);
        const int right = std::min(FloorDiv(rect->right(), zoom), bounds.right());
        if (top > bottom || left > right)
            continue;
        if (bands.empty() || bands.back() != std::make_pair(top, bottom)) {
            if (!bands.empty())
                bandEnds.push_back(columns.size());
            bands.emplace_back(top, bottom);
        }
        columns.push_back({left, right});
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; x += 16) {
                Prefetch(rowOf(shownBits, y) + x);
                Prefetch(rowOf(nowBits, y) + x);
            }
    }
    bandEnds.push_back(columns.size());

    // The differing spans, row by row; the bands come in order of their rows, so the rows do
    // too unless two bands share a row (at a zoom that does not divide the tiles).
    static std::vector<Span> spans;
    spans.clear();
    int lastRow = -1;
    bool sorted = true;
    std::size_t first = 0;
    for (std::size_t band = 0; band < bands.size(); ++band) {
        const auto [top, bottom] = bands[band];
        sorted = sorted && top > lastRow;
        for (int y = top; y <= bottom; ++y)
            for (std::size_t c = first; c < bandEnds[band]; ++c)
                DifferingSpans(rowOf(nowBits, y), rowOf(shownBits, y), y, columns[c].Left, columns[c].Right, spans);
        lastRow = std::max(lastRow, bottom);
        first = bandEnds[band];
    }
    if (spans.empty())
        return {};
    if (!sorted)
        std::sort(spans.begin(), spans.end(),
                  [](const Span& a, const Span& b) { return a.Y < b.Y || (a.Y == b.Y && a.Left < b.Left); });

    // Rows into bands: the next row joins the band when the band with it costs no more than
    // the band and the row apart, and no more for each differing pixel than the band did.
    // (Joined as long as the first holds, a slanted line would go as a few wide squares.)
    static std::vector<Span> band, row, united;
    static std::vector<QRect> rects;
    band.clear();
    rects.clear();
    int bandTop = 0, bandRows = 0;
    std::int64_t bandCost = 0, bandPixels = 0;
    for (std::size_t i = 0; i < spans.size();) {
        const int y = spans[i].Y;
        row.clear();
        for (; i < spans.size() && spans[i].Y == y; ++i)
            if (!row.empty() && spans[i].Left <= row.back().Right + 1)
                row.back().Right = std::max(row.back().Right, spans[i].Right);
            else
                row.push_back(spans[i]);
        const std::int64_t rowCost = BandCost(row, y, 1, zoom, rectangleCost, nullptr);
        std::int64_t rowPixels = 0;
        for (const Span& span : row)
            rowPixels += span.Right - span.Left + 1;
        if (bandRows > 0 && y == bandTop + bandRows) {
            Unite(band, row, united);
            const std::int64_t unitedCost = BandCost(united, bandTop, bandRows + 1, zoom, rectangleCost, nullptr);
            if (unitedCost <= bandCost + rowCost && unitedCost * bandPixels <= bandCost * (bandPixels + rowPixels)) {
                band.swap(united);
                ++bandRows;
                bandCost = unitedCost;
                bandPixels += rowPixels;
                continue;
            }
        }
        if (bandRows > 0)
            BandCost(band, bandTop, bandRows, zoom, rectangleCost, &rects);
        band.swap(row);
        bandTop = y;
        bandRows = 1;
        bandCost = rowCost;
        bandPixels = rowPixels;
    }
    BandCost(band, bandTop, bandRows, zoom, rectangleCost, &rects);

    QRegion region;
    region.setRects(rects.data(), static_cast<int>(rects.size()));
    return region;
}

void Forget()
{
    Shown = Platform::TPixelImage();
    Known = false;
}

} // namespace ShownPicture
