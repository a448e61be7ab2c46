// The main window on Qt, the desktop's side of the frame (graphics/FensterGraf): frameless,
// covering the whole screen, showing the canvas with each canvas pixel as a sharp Zoom x Zoom
// square; its 1 ms timer calls FensterGraf::Tick; its key events fill the key queue. It
// implements the front end's showing of pixels, its timer and its activation.
#pragma once

#include "graphics/FensterGraf.h"
#include "platform/Canvas.h"
#include "platform/FrontEnd.h"

#include <QRect>
#include <QWidget>

class QTimer;

namespace FensterGraf {

// Frameless, white, cross cursor, covering the whole screen; paints from the canvas's
// backing image, so covered parts come back as they were. It paints through the toolkit's
// backing store on every window system, which shows what was uncovered again by itself.
class TGrundfenster : public QWidget {
    Q_OBJECT
public:
    TGrundfenster();
    ~TGrundfenster() override;

    QTimer* Timer() const { return timer_; }
    // Brings a repaint that ShowTouched held back, or one of drawing outside a tick.
    QTimer* RepaintTimer() const { return repaintTimer_; }

protected:
    // The key's virtual-key number and Shift/Ctrl/Alt state go to FensterGraf::OnKeyDown, its
    // text (Windows-1252) to FensterGraf::OnKeyPressed.
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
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

// The geometry of the screen the window opens on (Screens::Chosen, the primary unless another
// was chosen) in the desktop's pixels (1024 x 768 without a screen).
QRect ScreenGeometry();
// The window pixels that show a canvas rectangle, and the canvas pixels that a window
// rectangle shows (every one it touches, partly or wholly).
QRect WindowRect(const QRect& canvasRect);
QRect CanvasRect(const QRect& windowRect);

// Creates Grundfenster (its OnCreate runs inside) unless it exists; does not show it.
void CreateForm();
// Shows the window over the whole screen, asks for activation and starts the timer.
void ShowMainWindow();

// The front end's slots that the window fills (FrontEnd::TFrontEnd says what each must do).
// ShowTouched hands what the drawing touched since the last repaint to the window, as few
// rectangles as cover it, but no more often than once per MinRepaintInterval: what is held
// back then goes with the next repaint, which a timer brings at the latest when the interval
// is over; drawing outside a tick is repainted through that timer.
void ShowTouched(bool paintNow);
constexpr int MinRepaintInterval = 15;  // [milliseconds]
FrontEnd::TWindowSize WindowSize();
// The timer stops until the next key is queued, which restarts it, so its tick follows at once.
void SleepUntilKey();
void WakeForKey();
// The window's events for ms milliseconds, while its timer is kept still, so that no tick
// runs inside the waiting one.
void TakeEvents(int ms);
// Asks the window system to make Grundfenster the active window again (after a question or a
// message box). Where the window system has not handed it the keyboard back shortly after
// (weston), the window is shown anew, which gives it the keyboard.
void ActivateMainWindow();
bool MainWindowActive();

} // namespace FensterGraf
