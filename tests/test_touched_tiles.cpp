// The map of touched tiles: what it hands over is every tile a mark touched and no other,
// clipped to the bounds, as a valid region; after that it is empty.
#include "desktop/TouchedTiles.h"

#include <QRegion>
#include <gtest/gtest.h>
#include <random>
#include <string>

namespace {

using TouchedTiles::TileSize;

// The tiles a rectangle touches, as the region they cover.
QRegion TilesOf(const QRect& rect)
{
    const int left = std::max(rect.left(), 0) / TileSize, top = std::max(rect.top(), 0) / TileSize;
    const int right = rect.right() / TileSize, bottom = rect.bottom() / TileSize;
    return QRegion(left * TileSize, top * TileSize, (right - left + 1) * TileSize, (bottom - top + 1) * TileSize);
}

// The sum of the areas of a region's rectangles.
long long Area(const QRegion& region)
{
    long long area = 0;
    for (const QRect& rect : region)
        area += static_cast<long long>(rect.width()) * rect.height();
    return area;
}

TEST(TouchedTiles, HandsOverEveryTouchedTileOnceAsAValidRegion)
{
    std::mt19937 random(7);
    std::uniform_int_distribution<int> position(-20, 700), size(1, 90);
    const QRect bounds(0, 0, 613, 457);  // edges inside tiles
    for (int round = 0; round < 50; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        TouchedTiles::Clear();
        QRegion expected;
        const int marks = 1 + round % 12;
        for (int i = 0; i < marks; ++i) {
            const QRect rect(position(random), position(random), size(random), size(random));
            TouchedTiles::Mark(rect);
            if (!rect.isEmpty() && rect.right() >= 0 && rect.bottom() >= 0)
                expected += TilesOf(rect);
        }
        const QRegion taken = TouchedTiles::Take(bounds);
        EXPECT_TRUE(taken.xored(expected & bounds).isEmpty()) << "not the touched tiles";
        // Valid: rectangles that do not overlap (their areas add up to the region's).
        EXPECT_EQ(Area(taken), Area(expected & bounds));
        EXPECT_TRUE(TouchedTiles::Empty());
        EXPECT_TRUE(TouchedTiles::Take(bounds).isEmpty());
    }
}

TEST(TouchedTiles, MarksOffTheTopLeftTouchNothing)
{
    TouchedTiles::Clear();
    TouchedTiles::Mark(QRect(-40, 10, 30, 5));
    TouchedTiles::Mark(QRect(10, -40, 5, 30));
    TouchedTiles::Mark(QRect());
    EXPECT_TRUE(TouchedTiles::Empty());
}

} // namespace
