// Settings the window system's connection reads once, when the application object is made
// (PrepareWindowSystem must run before the QApplication exists), and what the program asks of
// the display it got.
#pragma once

class QScreen;
class QString;

namespace Platform {

// The program repaints small parts of the screen many times a second. Under X, Qt hands
// them over in shared memory by default, and then waits for the server to be done with each
// piece before it paints again: a round trip per repaint, which costs more than sending the
// few kilobytes over the connection. So shared memory is left off, unless the user's
// environment says otherwise (QT_XCB_NO_MITSHM set to anything keeps it as given).
void PrepareWindowSystem();

// Bits per pixel a screen needs: below it (8-bit PseudoColor) Qt's widgets do not work (its
// line edit, in the first question, crashes), so the program refuses such a display before it
// makes a window.
constexpr int MinScreenDepth = 15;
bool ScreenDepthSuffices(const QScreen& screen);

// Whether a message of Qt's platform plugin says that the connection to the display broke (the
// X server or the Wayland compositor ended). Qt ends the process right after such a message,
// without a word of its own to the user: exit(1) on X11, _exit(1) on Wayland.
bool SaysDisplayLost(const QString& message);

} // namespace Platform
