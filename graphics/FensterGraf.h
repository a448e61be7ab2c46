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

// The Shift, Ctrl and Alt keys held with a key-down event.
enum TShiftFlag : unsigned { ssShift = 1, ssCtrl = 2, ssAlt = 4 };
using TShiftState = unsigned;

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

// Pending key codes, oldest first; never more than 255.
extern std::string KeyQueue;
constexpr std::size_t KeyQueueCapacity = 255;

// The codes the queue holds for the keys that have no character of their own. F1..F12 give
// 1..12, with Shift 28..39; a character key gives its Windows-1252 code (Esc 27), Enter 23.
enum TKeyCode : std::uint8_t {
    KeyLeft = 13, KeyRight = 14, KeyUp = 15, KeyDown = 16, KeyHome = 17, KeyEnd = 18,
    KeyPageUp = 19, KeyPageDown = 20, KeyInsert = 21, KeyDelete = 22,
    KeyEnter = 23, KeyEscape = 27,
};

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
// The primary screen's geometry in the desktop's pixels (1024 x 768 without a screen).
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
// Asks the window system to make Grundfenster the active window again.
void ActivateMainWindow();
bool MainWindowActive();

// Returns after strictly more than ms milliseconds, sleeping on a monotonic clock;
// handles no events meanwhile. A negative ms returns at once.
void Delay(int ms);
// The wait at the end of an orbit step: returns after strictly more than ms milliseconds like
// Delay, but first shows what was drawn. During a wait longer than a few frames the window
// takes its events (keys go into the queue in order, Ctrl+C ends the program at once) while
// the timer is kept still, so no tick runs inside the waiting one; its last milliseconds are
// slept, to keep the time exact. A short wait is slept whole, as Delay does.
void DelayTakingKeys(int ms);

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

// Key events, in the window system's virtual-key numbers.
void OnKeyDown(std::uint16_t& key, TShiftState shift);
void OnKeyPressed(char& ch);
int ReadKey();       // the oldest code, or 0 when the queue is empty
bool KeyPressed();

// Shows an error's text (UTF-8, as every error carries it) in a German message box that does
// not block the ticks.
void ShowErrorMessage(const std::string& text);
// Shows it in the same box and returns once the box is closed (OK, Esc or the window's
// close); the ticks go on meanwhile.
void ShowErrorMessageAndWait(const std::string& text);

} // namespace FensterGraf
