// Delay: wait strictly more than the given milliseconds on a monotonic clock, asleep, so the
// processor stays free; no event is handled meanwhile, and midnight or clock changes do not
// matter.
#include "graphics/FensterGraf.h"

#include <chrono>
#include <thread>

namespace FensterGraf {

void Delay(int ms)
{
    if (ms < 0)
        return;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    const Clock::duration wait = std::chrono::milliseconds(ms);
    // Waking a few microseconds past the deadline makes "strictly more" hold at once.
    const Clock::time_point wake = start + wait + std::chrono::microseconds(20);
    while (Clock::now() - start <= wait)
        std::this_thread::sleep_until(wake);
}

} // namespace FensterGraf
