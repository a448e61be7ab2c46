// The one mapping from world coordinates (reals, y up) to pixels (y down): a viewport of
// pixels, the world window that fills it, and the two scales taken when the window is set.
// Nothing is clipped; mapped values beyond the 32-bit range give 2147483647.
#include "graphics/WorldCoordinates.h"
#include "base/Translation.h"

#include <cmath>
#include <cstdint>

namespace Kern2Graf {

int ViewportX1 = 0, ViewportX2 = 0, ViewportY1 = 0, ViewportY2 = 0;
double WorldX1 = 0.0, WorldX2 = 0.0, WorldY1 = 0.0, WorldY2 = 0.0;
double ScaleX = 0.0, ScaleY = 0.0;

namespace {

using Real = long double;  // the extended precision in which expressions are evaluated

constexpr double PixelLimit = 2147483647.0;

// The scale of one axis: a pixel span per world span. The pixel span is taken exactly (no
// 32-bit overflow for any two edges).
double Scale(int pixel1, int pixel2, double world1, double world2)
{
    const Real worldSpan = static_cast<Real>(world2) - world1;
    if (worldSpan == 0)
        throw EZeroDivide(Translation::Tr("WorldCoordinates", "Gleitkommadivision durch Null"));
    return static_cast<double>((static_cast<Real>(pixel2) - pixel1) / worldSpan);
}

// v to the nearest integer, ties to even, whatever rounding mode is set; anything not
// below 2147483647 in magnitude, and a value that is not a number, gives 2147483647.
int ToPixel(double v)
{
    if (!(std::fabs(v) < PixelLimit))
        return 2147483647;
    double whole = std::floor(v);
    const double fraction = v - whole;  // exact for |v| < 2^31
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0))
        whole += 1.0;
    return static_cast<int>(whole);
}

} // namespace

void SetWorldDefaults()
{
    ViewportX1 = ViewportX2 = ViewportY1 = ViewportY2 = 0;
    WorldX1 = WorldX2 = WorldY1 = WorldY2 = 0.0;
    ScaleX = ScaleY = 0.0;
}

void SetViewport(int x1, int x2, int y1, int y2)
{
    ViewportX1 = x1;
    ViewportX2 = x2;
    ViewportY1 = y1;
    ViewportY2 = y2;
}

void SetWorldWindow(double x1, double x2, double y1, double y2)
{
    WorldX1 = x1;
    WorldX2 = x2;
    WorldY1 = y1;
    WorldY2 = y2;
    ScaleX = Scale(ViewportX1, ViewportX2, WorldX1, WorldX2);
    ScaleY = Scale(ViewportY1, ViewportY2, WorldY1, WorldY2);
}

int WorldToScreenX(double x)
{
    return ToPixel(static_cast<double>((static_cast<Real>(x) - WorldX1) * ScaleX + ViewportX1));
}

int WorldToScreenY(double y)
{
    return ToPixel(static_cast<double>((static_cast<Real>(WorldY2) - y) * ScaleY + ViewportY1));
}

} // namespace Kern2Graf
