// The triangle fill behind what is drawn, by an exact integer rule.
#pragma once

#include "platform/Canvas.h"

#include <string>

namespace Platform {

// A triangle with its corners at the pixel centres (x1, y1), (x2, y2), (x3, y3): the pixels
// whose centres lie inside it, or on a top edge (horizontal, the triangle below it) or a left
// edge (the triangle to its right). So two triangles that share an edge take each pixel
// on it once between them, and a fan of triangles covers its polygon without gap or overlap.
// The pixels that show the color behind take the brush color; all others stay, so the fill
// lies behind whatever is drawn already. The pen takes no part. A coordinate beyond +-2^29 is
// taken as +-2^29.
void FillTriangleBehind(TCanvas& canvas, int x1, int y1, int x2, int y2, int x3, int y3, TColor behind);

} // namespace Platform
