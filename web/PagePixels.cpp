// The touched tiles of the canvas and their way into the page. The page's picture is fed from
// one RGBA copy of the canvas in the module's memory, converted only where tiles are marked.
#include "web/PagePixels.h"

#include "web/Page.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace PagePixels {
namespace {

Platform::TCanvas* Shown = nullptr;
int Columns = 0, Rows = 0;            // tiles across and down
std::vector<std::uint8_t> Marks;      // one per tile, row after row
bool AnyMarked = false;
std::vector<std::uint32_t> Rgba;      // the canvas as the page takes it, row after row
int Rectangles = 0;

// 0xFFRRGGBB to the bytes R, G, B, A in memory (a little-endian 0xAABBGGRR).
constexpr std::uint32_t ToRgba(std::uint32_t pixel)
{
    return (pixel & 0xFF00FF00u) | ((pixel >> 16) & 0xFFu) | ((pixel & 0xFFu) << 16);
}

void Convert(const Platform::TRect& rect)
{
    const Platform::TPixelImage& image = Shown->Image;
    const int width = image.Width;
    for (int y = rect.Top; y <= rect.Bottom; ++y) {
        const std::uint32_t* from = image.Row(y) + rect.Left;
        std::uint32_t* to = Rgba.data() + static_cast<std::size_t>(y) * width + rect.Left;
        for (int x = 0, n = rect.Width(); x < n; ++x)
            to[x] = ToRgba(from[x]);
    }
}

} // namespace

void Attach(Platform::TCanvas& canvas)
{
    Shown = &canvas;
    const int width = canvas.Image.Width, height = canvas.Image.Height;
    Columns = (width + TileSize - 1) / TileSize;
    Rows = (height + TileSize - 1) / TileSize;
    Marks.assign(static_cast<std::size_t>(Columns) * Rows, 1);
    AnyMarked = true;
    Rgba.assign(static_cast<std::size_t>(width) * height, 0xFFFFFFFFu);
}

void Touched(const Platform::TRect& rect)
{
    if (rect.Empty() || Columns == 0)
        return;
    const int left = std::max(rect.Left, 0) / TileSize, right = std::min(rect.Right / TileSize, Columns - 1);
    const int top = std::max(rect.Top, 0) / TileSize, bottom = std::min(rect.Bottom / TileSize, Rows - 1);
    for (int row = top; row <= bottom; ++row)
        std::fill(Marks.begin() + row * Columns + left, Marks.begin() + row * Columns + right + 1, 1);
    AnyMarked = AnyMarked || (left <= right && top <= bottom);
}

void Show()
{
    Rectangles = 0;
    if (!AnyMarked || Shown == nullptr || Shown->Image.Null())
        return;
    AnyMarked = false;
    const Platform::TPixelImage& image = Shown->Image;
    const int width = image.Width, height = image.Height;
    // Rows of tiles whose marks are the same go together, so a band cleared across the
    // picture is one rectangle, not one per row of tiles.
    int row = 0;
    while (row < Rows) {
        const std::uint8_t* marks = Marks.data() + static_cast<std::size_t>(row) * Columns;
        if (std::find(marks, marks + Columns, 1) == marks + Columns) {
            ++row;
            continue;
        }
        int last = row;
        while (last + 1 < Rows && std::equal(marks, marks + Columns, Marks.data() + static_cast<std::size_t>(last + 1) * Columns))
            ++last;
        for (int column = 0; column < Columns;) {
            if (!marks[column]) {
                ++column;
                continue;
            }
            int end = column;
            while (end + 1 < Columns && marks[end + 1])
                ++end;
            const Platform::TRect rect{column * TileSize, row * TileSize, std::min((end + 1) * TileSize, width) - 1,
                                       std::min((last + 1) * TileSize, height) - 1};
            Convert(rect);
            Page::Show(reinterpret_cast<const std::uint8_t*>(Rgba.data()), width, rect.Left, rect.Top,
                       rect.Width(), rect.Height());
            ++Rectangles;
            column = end + 1;
        }
        std::fill(Marks.begin() + static_cast<std::ptrdiff_t>(row) * Columns,
                  Marks.begin() + static_cast<std::ptrdiff_t>(last + 1) * Columns, 0);
        row = last + 1;
    }
}

int LastRectangles()
{
    return Rectangles;
}

} // namespace PagePixels
