// The drawing primitives. They draw at once on SharedCanvas::Canvas in the colors of the
// color model (Palette.h) and keep the contract of who changes which pen and brush property.
#pragma once

#include "graphics/Palette.h"

namespace KernGraf {

struct TPoint {
    int X = 0, Y = 0;
};
extern TPoint CurrentPoint;  // where the next LineTo starts [pixels]

void ClearScreen();
int MaxX();
int MaxY();
void DrawLine(int x1, int y1, int x2, int y2, int index);
void SetPenMode(int mode);
void SetPenWidth(int width);
void DrawCircle(int x, int y, int rx, int ry);
void MoveTo(int x, int y);
void LineTo(int x, int y, int index);
// The triangle with corners at these pixels, in color (a color of its own, not an index),
// behind what is drawn: only pixels that still show the window's color change. Triangles
// that share an edge share none of its pixels. The pen and the brush stay as they are.
void FillTriangleBehind(int x1, int y1, int x2, int y2, int x3, int y3, TColor color);

} // namespace KernGraf
