// The frame the program runs in: the one full-screen window with its canvas, the 1 ms timer
// that calls TickProcedure on every tick, the procedure slots, the busy-free Delay, and the
// key queue that the window's key events fill and the program polls. The window shows each
// canvas pixel as Zoom x Zoom screen pixels; the canvas is the screen's size divided by Zoom.
#pragma once

#include "graphics/SharedCanvas.h"
#include "platform/Canvas.h"

#include <QWidget>
#include <cstdint>
#include <string>

class QTimer;

namespace FensterGraf {

using TProcedure = void (*)();

// Frameless, white, cross cursor, covering the whole screen; paints from the canvas's
// backing image, so covered parts come back as they were. It paints through the toolkit's
// backing store on every window system, which shows what was uncovered again by itself.
class TGrundfenster : public QWidget {
    Q_OBJECT
public:
    TGrundfenster();
    ~TGrundfenster() override;

    QTimer* Timer() const { return timer_; }
    // Brings a repaint that RepaintTouched held back, or one of drawing outside a tick.
    QTimer* RepaintTimer() const { return repaintTimer_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // The window's pixels are the same with and without the focus, so taking or losing it
    // (a question or message box coming and going) repaints nothing; QWidget would repaint the
    // whole window and so send the whole screen to the display again.
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // Ctrl+C in any other window of the program (a message box, the input dialog) ends the
    // program as it does in this one: the window watches the key presses of them all.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnCreate();
    void OnTimer();

    QTimer* timer_ = nullptr;
    QTimer* repaintTimer_ = nullptr;
};

extern TGrundfenster* Grundfenster;
// The canvas the window shows and its size, kept by the unit that the drawing units share.
using SharedCanvas::Canvas;
using SharedCanvas::ScreenWidth;
using SharedCanvas::ScreenHeight;
extern std::string ProgramName;
extern TProcedure StartProcedure;
extern TProcedure TickProcedure;

void EmptyProcedure();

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
// sun over the planet, the help line cut off).
constexpr int MinPictureWidth = 320, MinPictureHeight = 240;
// The largest zoom whose picture is at least MinPictureWidth x MinPictureHeight on a screen of
// that size (desktop pixels), at most MaxZoom; 1 where even the native picture is smaller.
int LargestZoom(int screenWidth, int screenHeight);
// The request where it is one, else the default for the screen, never beyond LargestZoom.
int ZoomFactor(int request, int screenWidth, int screenHeight);
// The geometry of the screen the window opens on (Screens::Chosen, the primary unless another
// was chosen) in the desktop's pixels (1024 x 768 without a screen).
QRect ScreenGeometry();
// The window pixels that show a canvas rectangle, and the canvas pixels that a window
// rectangle shows (every one it touches, partly or wholly).
QRect WindowRect(const QRect& canvasRect);
QRect CanvasRect(const QRect& windowRect);
// A length in screen pixels for one designed in picture pixels (dialog and message box).
int Zoomed(int pixels);

// The executable's name without directory and extension: "/usr/bin/orbiskop" gives
// "orbiskop", "C:\\Kurs\\Uebung.exe" gives "Uebung" (backslash splits only on Windows).
std::string ProgramNameFromPath(const std::string& path);

// Module defaults, set before any window exists (and again by tests): program name, slots
// and key queue.
void SetDefaults();

// Creates Grundfenster (its OnCreate runs inside) unless it exists; does not show it.
void CreateForm();
// Shows the window over the whole screen, asks for activation and starts the timer.
void ShowMainWindow();
// Asks the window system to make Grundfenster the active window again (after a question or a
// message box). Where the window system has not handed it the keyboard back shortly after (weston,
// natively or through Xwayland), the window is shown anew, which gives it the keyboard.
void ActivateMainWindow();
bool MainWindowActive();

// Hands what the drawing touched since the last repaint to the window, as few rectangles as
// cover it, but no more often than once per MinRepaintInterval: what is held back then goes
// with the next repaint, which a timer brings at the latest when the interval is over.
// Called after every tick; drawing outside a tick is repainted through that timer. With
// paintNow the window paints before this returns, instead of in the event loop.
void RepaintTouched(bool paintNow = false);
constexpr int MinRepaintInterval = 15;  // [milliseconds]

// Called by the program when a tick found nothing to do but wait for a key (paused, or in
// single steps with an empty queue): the timer stops until the next key is queued, which
// restarts it, so its tick follows at once. Does nothing while a key is waiting.
void WaitForKey();
// Restarts the timer that WaitForKey stopped; the key queue calls it for every queued key.
void WakeForKey();

} // namespace FensterGraf
