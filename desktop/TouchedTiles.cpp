// The map of touched tiles: one byte per tile, grown as marks reach further, and the box of
// tile rows and columns marked since it was last taken, so that taking it scans only that box.
#include "desktop/TouchedTiles.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace TouchedTiles {
namespace {

std::vector<std::uint8_t> Tiles;  // row by row, Columns a row
int Columns = 0;
int Rows = 0;
// The box of marked tiles; empty while FirstRow > LastRow.
int FirstRow = 0, LastRow = -1, FirstColumn = 0, LastColumn = -1;

void Grow(int columns, int rows)
{
    if (columns <= Columns && rows <= Rows)
        return;
    const int newColumns = std::max(columns, Columns);
    const int newRows = std::max(rows, Rows);
    std::vector<std::uint8_t> grown(static_cast<std::size_t>(newColumns) * newRows, 0);
    for (int row = 0; row < Rows; ++row)
        std::copy_n(Tiles.begin() + static_cast<std::ptrdiff_t>(row) * Columns, Columns,
                    grown.begin() + static_cast<std::ptrdiff_t>(row) * newColumns);
    Tiles.swap(grown);
    Columns = newColumns;
    Rows = newRows;
}

std::uint8_t& Tile(int column, int row)
{
    return Tiles[static_cast<std::size_t>(row) * Columns + column];
}

// A run of marked tiles in one row: its first and last column or pixel.
struct Run {
    int first, last;
};

} // namespace

void Mark(const QRect& rect)
{
    if (rect.isEmpty() || rect.right() < 0 || rect.bottom() < 0)
        return;
    const int left = std::max(rect.left(), 0) / TileSize;
    const int top = std::max(rect.top(), 0) / TileSize;
    const int right = rect.right() / TileSize;
    const int bottom = rect.bottom() / TileSize;
    Grow(right + 1, bottom + 1);
    for (int row = top; row <= bottom; ++row)
        std::fill_n(&Tile(left, row), right - left + 1, std::uint8_t{1});
    if (Empty()) {
        FirstRow = top, LastRow = bottom, FirstColumn = left, LastColumn = right;
    } else {
        FirstRow = std::min(FirstRow, top), LastRow = std::max(LastRow, bottom);
        FirstColumn = std::min(FirstColumn, left), LastColumn = std::max(LastColumn, right);
    }
}

bool Empty()
{
    return FirstRow > LastRow;
}

QRegion Take(const QRect& bounds)
{
    // Bands of tile rows whose runs, clipped to the bounds, are the same, as a region holds
    // them: each run of each band one rectangle, so that the region is made in one go
    // instead of rectangle by rectangle.
    static std::vector<QRect> rects;
    static std::vector<Run> above, here;  // runs in pixels, clipped
    rects.clear();
    above.clear();
    std::size_t bandStart = 0;  // the first rectangle of the band above
    for (int row = FirstRow; row <= LastRow; ++row) {
        here.clear();
        const int top = std::max(row * TileSize, bounds.top());
        const int bottom = std::min(row * TileSize + TileSize - 1, bounds.bottom());
        for (int column = FirstColumn; column <= LastColumn; ++column) {
            if (!Tile(column, row))
                continue;
            const int first = column;
            while (column <= LastColumn && Tile(column, row))
                Tile(column++, row) = 0;
            const int left = std::max(first * TileSize, bounds.left());
            const int right = std::min(column * TileSize - 1, bounds.right());
            if (left <= right && top <= bottom)
                here.push_back({left, right});
        }
        const bool sameRuns = !here.empty() && here.size() == above.size() &&
                              std::equal(here.begin(), here.end(), above.begin(), [](const Run& a, const Run& b) {
                                  return a.first == b.first && a.last == b.last;
                              });
        if (sameRuns) {
            for (std::size_t i = bandStart; i < rects.size(); ++i)
                rects[i].setBottom(bottom);
        } else {
            bandStart = rects.size();
            for (const Run& run : here)
                rects.emplace_back(QPoint(run.first, top), QPoint(run.last, bottom));
        }
        above.swap(here);
    }
    FirstRow = 0, LastRow = -1;

    QRegion region;
    region.setRects(rects.data(), static_cast<int>(rects.size()));
    return region;
}

void Clear()
{
    std::fill(Tiles.begin(), Tiles.end(), std::uint8_t{0});
    FirstRow = 0, LastRow = -1;
}

} // namespace TouchedTiles
