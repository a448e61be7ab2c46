// The web page as the program's front end (FrontEnd::TFrontEnd): it shows the canvas in the
// page's picture, asks in the page's form, shows notices and messages over the picture,
// rasterises text with the browser's own fonts, offers every snapshot as a download and puts
// the info text the user dropped on the page or chose where the program reads it. It owns no loop: the page's timer calls
// Tick, and Tick says when the next one is due.
#pragma once

#include <string>

namespace WebFrontEnd {

// Whether notices are shown over the picture (no-notices turns them off).
extern bool NoticesShown;

// Puts the page's front end in place (FrontEnd::Current).
void Install();

// One tick of the timer (FensterGraf::Tick), and how long the page waits before the next:
// StepDelay after a tick that made an orbit step (the step's wait is the page's timer, so
// the page stays free meanwhile), -1 when only a key can change anything (paused, or single
// steps with no key waiting), else 1 (the desktop's timer interval).
int Tick();

// The info text for the next start: the bytes of a file the user gave the page, read as the
// program reads orbiskop.txt. While a question is open it is listed at once.
void TakeInfoText(const std::string& bytes);

} // namespace WebFrontEnd
