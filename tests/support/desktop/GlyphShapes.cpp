/*
 * Finds the column with the most ink and the letter's top and bottom rows in one pass, then checks
 * the height and walks down that column looking for a gap.
 */
#include "GlyphShapes.h"

#include <algorithm>

namespace TestSupport {

std::string StemFault(const QImage& picture, const QRect& cell, const std::function<bool(QRgb)>& isInk)
{
    const QRect area = cell & picture.rect();
    // Top and bottom start beyond the opposite edges, so the first ink pixel sets both.
    int top = area.bottom() + 1, bottom = area.top() - 1, stemX = -1, stemInk = 0;
    for (int x = area.left(); x <= area.right(); ++x) {
        int ink = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            if (isInk(picture.pixel(x, y))) {
                ++ink;
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        // On a tie the leftmost column stays the stem; without ink stemX stays -1.
        if (ink > stemInk) {
            stemInk = ink;
            stemX = x;
        }
    }
    if (stemX < 0)
        return "no ink at all";
    // A third without rounding: in a cell 16 rows high, 5 rows fail (15 < 16) and 6 pass.
    if (3 * (bottom - top + 1) < cell.height())
        return "the letter is only " + std::to_string(bottom - top + 1) + " of " +
               std::to_string(cell.height()) + " rows tall";
    for (int y = top; y <= bottom; ++y)
        if (!isInk(picture.pixel(stemX, y)))
            return "the stem in column " + std::to_string(stemX - cell.left()) + " breaks off at row " +
                   std::to_string(y - cell.top());
    return {};
}

} // namespace TestSupport
