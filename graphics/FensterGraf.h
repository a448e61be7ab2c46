// The frame the program runs in, as the program sees it: the procedure slots that the front
// end's timer drives (Tick), the program's name, the canvas the window shows and its zoom.
// The window itself is the front end's (desktop/MainWindow on Qt); the program reaches it
// only through FrontEnd. The window shows each canvas pixel as Zoom x Zoom screen pixels;
// the canvas is the screen's size divided by Zoom.
#pragma once

#include "graphics/SharedCanvas.h"

#include <string>

namespace FensterGraf {

using TProcedure = void (*)();

// The canvas the window shows and its size, kept by the unit that the drawing units share.
using SharedCanvas::Canvas;
using SharedCanvas::ScreenWidth;
using SharedCanvas::ScreenHeight;
extern std::string ProgramName;
extern TProcedure StartProcedure;
extern TProcedure TickProcedure;

void EmptyProcedure();

// One tick of the timer, which the front end calls every millisecond (never inside a running
// tick): TickProcedure, an error leaving it shown in the front end's message box (the ticks
// go on), then what the tick drew handed to the screen.
void Tick();

// --- zoom ---
constexpr int MaxZoom = 8;
// The factor asked for on the command line, 1 to MaxZoom; 0 takes it from the screen.
// Read when the window is created.
extern int ZoomRequest;
// Screen pixels per picture pixel, each way: 1 without a window.
using SharedCanvas::Zoom;
// One picture pixel per 1000 screen rows, at least 1 and at most MaxZoom; screenHeight in
// the desktop's own pixels (after its scale factor): 1080 gives 1, 2160 gives 2.
int DefaultZoom(int screenHeight);
// The smallest picture a zoom may leave [picture pixels]: below it the scene collapses (the
// sun over the planet, the help line cut off). Pictures made without a screen keep to it too.
constexpr int MinPictureWidth = 320, MinPictureHeight = 240;
// The largest zoom whose picture is at least MinPictureWidth x MinPictureHeight on a screen of
// that size (desktop pixels), at most MaxZoom; 1 where even the native picture is smaller.
int LargestZoom(int screenWidth, int screenHeight);
// The request where it is one, else the default for the screen, never beyond LargestZoom.
int ZoomFactor(int request, int screenWidth, int screenHeight);
// The refusal of --zoom zoom on a screen of screenWidth x screenHeight desktop pixels, whose
// picture would be smaller than the smallest: names the picture it would give and the largest
// zoom for this screen (UTF-8, one line, without the program's name). Every front end's.
std::string ZoomTooLarge(int zoom, int screenWidth, int screenHeight);
// A length in screen pixels for one designed in picture pixels (dialog and message box).
int Zoomed(int pixels);

// The executable's name without directory and extension: "/usr/bin/orbiskop" gives
// "orbiskop", "C:\\Kurs\\Uebung.exe" gives "Uebung" (backslash splits only on Windows).
std::string ProgramNameFromPath(const std::string& path);

// Module defaults, set before any window exists (and again by tests): program name, slots
// and key queue.
void SetDefaults();

} // namespace FensterGraf
