// The waits: Delay waits strictly more than the given milliseconds on a monotonic clock,
// asleep, so the processor stays free, and handles no event; midnight or clock changes do not
// matter. DelayTakingKeys, the wait of an orbit step, waits as exactly, but during a long wait
// lets the window take its events, so that a key never waits for the end of a long step.
#include "graphics/Delay.h"

#include "platform/FrontEnd.h"

#include <chrono>
#include <thread>

#ifdef __linux__
#include <sys/prctl.h>
#endif

namespace FensterGraf {
namespace {

using Clock = std::chrono::steady_clock;

// The event loop's timers wake to the millisecond only, so this much of a wait is slept.
constexpr int SleptTail = 2;  // [milliseconds]
// Waits up to this long are slept whole, which costs less than running the event loop: a
// key typed meanwhile waits that long at most in the window system, and still reaches the
// queue, in order, before the next tick.
constexpr int LongestSleptWait = 32;  // [milliseconds]

// Linux lets a sleeping thread wake up to 50 microseconds late by default, to bunch wake-ups
// together; for a wait of a millisecond or two that is a noticeable part of the step.
void WakeOnTime()
{
#ifdef __linux__
    // Once per process; where the system refuses, the waits are merely a little less exact.
    [[maybe_unused]] static const int result = prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
#endif
}

void SleepPast(Clock::time_point start, int ms)
{
    WakeOnTime();
    const Clock::duration wait = std::chrono::milliseconds(ms);
    // Waking a few microseconds past the deadline makes "strictly more" hold at once.
    const Clock::time_point wake = start + wait + std::chrono::microseconds(20);
    while (Clock::now() - start <= wait)
        std::this_thread::sleep_until(wake);
}

} // namespace

void Delay(int ms)
{
    if (ms < 0)
        return;
    SleepPast(Clock::now(), ms);
}

void DelayTakingKeys(int ms)
{
    if (ms < 0)
        return;
    const Clock::time_point start = Clock::now();
    FrontEnd::Current.ShowTouched(true);
    if (ms > LongestSleptWait)
        FrontEnd::Current.TakeEvents(ms - SleptTail);
    SleepPast(start, ms);
}

} // namespace FensterGraf
