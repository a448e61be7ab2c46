// The drawing primitives: clearing the screen, the drawing area's size, lines from points
// and from the current point, filled circles and triangles, pen mode and width. They draw at
// once on SharedCanvas::Canvas and keep the contract of who changes which pen and brush
// property: lines leave the pen in their color, circles, triangles and ClearScreen put back
// what they change.
#include "graphics/Drawing.h"

#include "graphics/Palette.h"

#include "graphics/SharedCanvas.h"
#include "platform/Canvas.h"
#include "platform/CanvasShapes.h"
#include "platform/CanvasTriangle.h"
#include "platform/FrontEnd.h"

#include <algorithm>
#include <climits>

namespace KernGraf {
namespace {

Platform::TCanvas& Canvas()
{
    return *SharedCanvas::Canvas;
}

// A figure's edge as an int, saturating rather than overflowing: such a figure lies far
// off the window either way.
int Edge(int centre, std::int64_t offset)
{
    return static_cast<int>(std::clamp<std::int64_t>(centre + offset, INT_MIN, INT_MAX));
}

} // namespace

TPoint CurrentPoint;

void ClearScreen()
{
    Platform::TCanvas& canvas = Canvas();
    const Platform::TBrush brush = canvas.Brush;
    const Platform::TPenStyle penStyle = canvas.Pen.Style;
    // The window's color; the fill replaces the pixels whatever the pen mode.
    canvas.Brush = {Platform::clWhite, Platform::bsSolid};
    canvas.Pen.Style = Platform::psSolid;
    Platform::FillRect(canvas, 0, 0, SharedCanvas::ScreenWidth, SharedCanvas::ScreenHeight);
    canvas.Brush = brush;
    canvas.Pen.Style = penStyle;
}

// The client size in picture pixels of the window that shows the canvas, as it is now;
// without one, the recorded screen size.
int MaxX()
{
    const int width = FrontEnd::Current.WindowSize().Width;
    return (width >= 0 ? width : SharedCanvas::ScreenWidth) - 1;
}

int MaxY()
{
    const int height = FrontEnd::Current.WindowSize().Height;
    return (height >= 0 ? height : SharedCanvas::ScreenHeight) - 1;
}

void DrawLine(int x1, int y1, int x2, int y2, int index)
{
    Canvas().Pen.Color = IndexColor(index);
    Platform::Polyline(Canvas(), x1, y1, x2, y2);
}

void SetPenMode(int mode)
{
    Canvas().Pen.Mode = static_cast<Platform::TPenMode>(mode & 0xFF);
}

void SetPenWidth(int width)
{
    Canvas().Pen.Width = width;
}

void DrawCircle(int x, int y, int rx, int ry)
{
    Platform::TCanvas& canvas = Canvas();
    const TColor penColor = canvas.Pen.Color;
    canvas.Pen.Color = IndexColor(CurrentColor);
    Platform::Ellipse(canvas, Edge(x, -std::int64_t{rx}), Edge(y, -std::int64_t{ry}), Edge(x, rx), Edge(y, ry));
    canvas.Pen.Color = penColor;
}

void MoveTo(int x, int y)
{
    CurrentPoint = {x, y};
}

void LineTo(int x, int y, int index)
{
    DrawLine(CurrentPoint.X, CurrentPoint.Y, x, y, index);
    CurrentPoint = {x, y};
}

void FillTriangleBehind(int x1, int y1, int x2, int y2, int x3, int y3, TColor color)
{
    Platform::TCanvas& canvas = Canvas();
    const Platform::TBrush brush = canvas.Brush;
    canvas.Brush = {color, Platform::bsSolid};
    Platform::FillTriangleBehind(canvas, x1, y1, x2, y2, x3, y3, Platform::clWhite);
    canvas.Brush = brush;
}

} // namespace KernGraf
