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

// Shows text (Windows-1252) for ShowMilliseconds, in place of any notice before it.
void Show(const std::string& text);
// The same, followed by the absolute path of fileName (relative to the current directory).
void ShowFile(const std::string& text, const std::string& fileName);
// The same for a path of any characters (relative to the current directory).
void ShowPath(const std::string& text, const QString& path);
// Shows text until Hide or the next notice.
void Hold(const std::string& text);
void Hide();

// Whether a notice is on the screen, and its text (empty when none is).
bool Showing();
QString ShownText();

} // namespace Notices
