// Lines and ellipses on the canvas, with the pen (and the brush for the interior).
#pragma once

#include "platform/Canvas.h"

#include <string>

namespace Platform {

// A straight line with the pen (color, width, mode); both end points are included.
void Polyline(TCanvas& canvas, int x1, int y1, int x2, int y2);
// An ellipse in the bounding box [x1, x2) x [y1, y2): outline with the pen, interior with
// the brush, both combined with the pixels by the pen mode; every pixel is changed once.
void Ellipse(TCanvas& canvas, int x1, int y1, int x2, int y2);

} // namespace Platform
