// The one mapping from world coordinates (reals, y up) to pixels (y down).
#pragma once

#include "base/InOutError.h"

#include <stdexcept>

namespace Kern2Graf {

extern int ViewportX1, ViewportX2, ViewportY1, ViewportY2;  // pixels; Y1 top, Y2 bottom
extern double WorldX1, WorldX2, WorldY1, WorldY2;           // world units; Y1 bottom, Y2 top
extern double ScaleX, ScaleY;                               // pixels per world unit

// The run time's floating-point error for a division by zero; its message is German.
class EZeroDivide : public std::domain_error, public RunTime::EOwnMessage {
public:
    using std::domain_error::domain_error;
};

void SetWorldDefaults();  // all ten variables zero: every finite point maps to pixel (0, 0)

void SetViewport(int x1, int x2, int y1, int y2);
// Stores the bounds, then the scales from the viewport as it is now; a world window of zero
// width or height throws EZeroDivide after storing them (ScaleX set only if the width is
// not zero).
void SetWorldWindow(double x1, double x2, double y1, double y2);
// Pixel of a world point, rounded to nearest (ties to even); 2147483647 where the mapped
// value is 2147483647 or more in magnitude, or not a number.
int WorldToScreenX(double x);
int WorldToScreenY(double y);

} // namespace Kern2Graf
