// The screens the window may open on, as --screen names them: by number, 1 the primary and the
// others in the window system's order, or by the name the window system gives each (HDMI-1, as
// a projector that extends the desktop is named). The window opens on the chosen one, or on
// the primary where none was chosen.
#pragma once

#include <QList>
#include <string>

class QScreen;

namespace Screens {

// The screens in --screen's order, the primary first; empty without a window system.
QList<QScreen*> InOrder();

// The screen that request names (its number, or its name in any case), or nullptr.
QScreen* Find(const std::string& request);

// The refusal of a request that names no screen, in the language of the run (UTF-8, one line,
// without the program's name): quoted is the request as messages show arguments; lists the
// screens there are, each with its number, name and size in desktop pixels.
std::string NoSuchScreen(const std::string& quoted);

// The screen the window opens on: the chosen one while it exists, else the primary; nullptr
// without any screen.
QScreen* Chosen();
void Choose(QScreen* screen);

} // namespace Screens
