// Waiting: a plain sleep, and the wait at the end of an orbit step that takes keys meanwhile.
#pragma once

namespace FensterGraf {

// Returns after strictly more than ms milliseconds, sleeping on a monotonic clock;
// handles no events meanwhile. A negative ms returns at once.
void Delay(int ms);
// The wait at the end of an orbit step: returns after strictly more than ms milliseconds like
// Delay, but first shows what was drawn. During a wait longer than a few frames the window
// takes its events (keys go into the queue in order, Ctrl+C ends the program at once) while
// the timer is kept still, so no tick runs inside the waiting one; its last milliseconds are
// slept, to keep the time exact. A short wait is slept whole, as Delay does.
void DelayTakingKeys(int ms);

} // namespace FensterGraf
