// Short notices over the picture ("Bild gespeichert: ..."): a label laid over the main
// window, never drawn into the canvas, so that no snapshot holds one and the picture stays
// as it is. A notice never takes the focus and goes after about two seconds, or when hidden.
#pragma once

#include <QString>
#include <string>

namespace Notices {

// Whether notices are shown at all; false for recordings and screenshot comparisons.
extern bool Enabled;
constexpr int ShowMilliseconds = 2000;
// Text height as a share of the window's height: readable from the back of a room.
constexpr double TextHeightShare = 0.03;

// The front end's ShowNotice: text (UTF-8) for ShowMilliseconds when timed, else until Hide
// or the next notice, in place of any notice before it.
void Show(const std::string& text, bool timed);
void Hide();

// Whether a notice is on the screen, and its text (empty when none is).
bool Showing();
QString ShownText();

} // namespace Notices
