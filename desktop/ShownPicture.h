// What the window shows: a copy of the canvas pixels as they were last painted, so that a
// repaint hands the display only the pixels that really differ (an exclusive-or figure drawn
// and erased within one tick, or a disc drawn again over itself, sends nothing), in
// rectangles chosen to cost few bytes on the way to the display.
#pragma once

#include <QImage>
#include <QRegion>

namespace ShownPicture {

// What one rectangle costs on the way to the display beyond its pixels, counted in bytes:
// the X protocol spends 24 on the image request and 8 on the clip rectangle, and each
// rectangle costs the program and the X server a round of work besides. Measured under Xvfb
// (bench/cpu_under_xvfb.py) 160, 320 and 640 cost both processes alike within the noise;
// 160 keeps the bytes farthest under 4 for each byte of changed pixels (bench_repaint_region).
constexpr int RectangleCost = 160;
// The same at a zoom: zoom times as much. A rectangle's own work does not shrink while each
// of its canvas pixels grows to zoom x zoom window pixels, whose bytes go in long runs that
// cost the program less each than their count says. Measured at 3840 x 2160 and zoom 2 over
// revolutions 3 and 4 as bench/cpu_under_xvfb.py does, 12 rounds side by side at the same
// time: the program used 8 % less with 320 than with 160, and the X server 9 % less; 640
// sent 18 % more bytes for no gain.
constexpr int RectangleCostAt(int zoom)
{
    return RectangleCost * zoom;
}

// Starts making the copy for a canvas of this size in a thread of its own, so that its memory
// is found while the window is being made (a fresh 8 MB takes milliseconds where the system
// has to find its pages first) rather than at the first paint.
void Prepare(const QSize& size);

// Records that the window now shows the canvas pixels of rect (canvas pixels). The copy
// follows the canvas's size; after a change of size nothing counts as shown until one
// rectangle has covered the whole canvas (as the window's first paint does).
void Painted(const QImage& canvas, const QRect& rect);

// Of the window rectangles in touched (window pixels, zoom window pixels a canvas pixel each
// way), the canvas pixels that differ from what the window shows, as a region in window
// pixels: every differing pixel lies inside it. Rows are grouped into bands and near spans
// joined wherever that costs fewer bytes (RectangleCost for each rectangle, 4 for each window
// pixel), so it may take in pixels between them that are shown already. While nothing counts
// as shown, touched itself.
QRegion Changed(const QImage& canvas, const QRegion& touched, int zoom, int rectangleCost = RectangleCost);

// Nothing counts as shown any more (a new window, a test's fresh start).
void Forget();

} // namespace ShownPicture
