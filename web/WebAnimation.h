// The animation export of the page: the command line's --animation with its defaults (800
// steps, a frame every 2, 40 ms a frame), of the page's picture size and the run's answers,
// made by a second instance of the program so that the running one is not touched, a few
// milliseconds at a time between the page's own events, and offered as a download.
#pragma once

#include <string>

namespace WebAnimation {

// What the running instance hands the export: its picture size, answers and language.
std::string Settings();

// Makes the animation for settings in this instance (one that runs nothing else) and offers
// it as orbiskop-animation.gif; a failure is shown in the page's message box. 0 when made.
int Make(const std::string& settings);

} // namespace WebAnimation
