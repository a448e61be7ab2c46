// Why the window system could not be started, in German, naming what the user gave: the
// platform of -platform (or QT_QPA_PLATFORM) and the display of -display (or DISPLAY and
// WAYLAND_DISPLAY). A platform that does not exist is said to be missing, with the ones that
// do, instead of as a display that cannot be reached. A zoom too large for the screen, a
// screen of too few colours, and a display lost while the program runs.
#pragma once

#include "desktop/QtMessages.h"

#include <QString>
#include <string>
#include <vector>

namespace WindowFailure {

// The message (UTF-8, one line, without the program's name) for Qt's fatal end while it
// connected: toolkitArguments as the command line gave them to Qt, held what Qt said before
// its fatal text. Reads the environment for what the arguments do not give.
std::string Message(const std::vector<std::string>& toolkitArguments,
                    const std::vector<QtMessages::THeld>& held, const QString& fatalText);

// The refusal of a screen of depth bits per pixel, fewer than the window needs (UTF-8, one
// line, without the program's name).
std::string TooFewColors(int depth);

// That the connection to the display broke while the program ran (UTF-8, one line, without the
// program's name).
std::string DisplayLost();

} // namespace WindowFailure
