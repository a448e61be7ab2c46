// The canvas that the window and the drawing units share: where the library draws, the size
// it was made for, and the character cell and text cursor measured on its font. The window
// prepares it for its own canvas, a picture made without a window for one of its own; the
// drawing units only draw on it. Owns no window and calls no other unit of the library.
#pragma once

#include "platform/Canvas.h"

namespace SharedCanvas {

extern Platform::TCanvas* Canvas;  // where every drawing operation draws; null before any
extern int ScreenWidth;            // picture pixels, when the canvas was prepared
extern int ScreenHeight;           // picture pixels, when the canvas was prepared

// Screen pixels per picture pixel, each way, in the window that shows the canvas (the front
// end's, which sets it); 1 without a window.
extern int Zoom;

struct TTextCursor {
    int X = 0, Y = 0;  // pixels
};
extern TTextCursor TextCursor;  // where running text draws next
extern int CharWidth;           // width of "T" in the canvas font [pixels]
extern int CharHeight;          // height of "T" in the canvas font [pixels]

// Makes canvas the library's drawing surface, width x height pixels (recorded as the screen
// size), with the window's pen, brush and font, the character cell measured in that font
// and the text cursor at (CharWidth, CharHeight). The canvas reports no changes until its
// owner sets Changed.
void PrepareCanvas(Platform::TCanvas& canvas, int width, int height);

} // namespace SharedCanvas
