// What the drawing touched since the window last repainted, kept as a coarse map of square
// tiles of the canvas: marking costs the same however many small rectangles a figure
// reports, and the window is handed the whole of it at once, as few rectangles as cover it.
#pragma once

#include <QRect>
#include <QRegion>

namespace TouchedTiles {

constexpr int TileSize = 16;  // [pixels] a side

// Marks every tile that rect (canvas pixels, non-negative coordinates) touches.
void Mark(const QRect& rect);
bool Empty();
// The marked tiles as rectangles in canvas pixels, clipped to bounds: one per run of tiles
// in a row, neighbouring rows with the same runs joined into one band. The map is empty after.
QRegion Take(const QRect& bounds);
// Forgets every mark.
void Clear();

} // namespace TouchedTiles
