// The handler reads only atomic function pointers, calls them, restores the default action
// and raises the signal again, all of it async-signal-safe.
#include "base/SignalCleanup.h"

#include <atomic>
#include <signal.h>

namespace SignalCleanup {
namespace {

constexpr std::size_t Places = 8;
// A null place is free; as one atomic store changes it, a signal that interrupts Add or Remove
// sees either null or a whole pointer.
std::array<std::atomic<TCleanup>, Places> Cleanups{};
static_assert(std::atomic<TCleanup>::is_always_lock_free, "read inside a signal handler");
std::size_t Count = 0;

std::array<struct sigaction, Signals.size()> Previous{};
// Previous[k] may be put back only where Guarding[k] is true; elsewhere the action of Signals[k]
// was not replaced here.
std::array<bool, Signals.size()> Guarding{};

extern "C" void CleanUpAndRaise(int signal)
{
    for (std::atomic<TCleanup>& cleanup : Cleanups)
        if (const TCleanup run = cleanup.load())
            run();
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    ::sigaction(signal, &standard, nullptr);
    ::raise(signal);  // delivered, with the default action, once the handler returns
}

void Guard()
{
    for (std::size_t k = 0; k < Signals.size(); ++k) {
        Guarding[k] = false;
        // With nullptr as the new action the call only asks for the current one. SA_SIGINFO is
        // tested before sa_handler, since with that flag the handler stands in sa_sigaction
        // instead.
        if (::sigaction(Signals[k], nullptr, &Previous[k]) != 0 ||
            (Previous[k].sa_flags & SA_SIGINFO) != 0 || Previous[k].sa_handler != SIG_DFL)
            continue;
        struct sigaction ours {};
        ours.sa_handler = CleanUpAndRaise;
        sigemptyset(&ours.sa_mask);
        // All four signals stay blocked while the handler runs, so a SIGTERM arriving during the
        // cleanups for SIGINT cannot start them again on that thread.
        for (const int other : Signals)
            sigaddset(&ours.sa_mask, other);
        Guarding[k] = ::sigaction(Signals[k], &ours, nullptr) == 0;
    }
}

void Unguard()
{
    for (std::size_t k = 0; k < Signals.size(); ++k)
        if (Guarding[k]) {
            ::sigaction(Signals[k], &Previous[k], nullptr);
            Guarding[k] = false;
        }
}

} // namespace

bool Add(TCleanup cleanup)
{
    for (std::atomic<TCleanup>& place : Cleanups)
        if (place.load() == cleanup)
            return true;
    for (std::atomic<TCleanup>& place : Cleanups)
        if (place.load() == nullptr) {
            place.store(cleanup);
            // The pointer is stored before Guard installs the handler, so the first signal caught
            // already finds it.
            if (Count++ == 0)
                Guard();
            return true;
        }
    return false;
}

void Remove(TCleanup cleanup)
{
    for (std::atomic<TCleanup>& place : Cleanups)
        if (place.load() == cleanup) {
            place.store(nullptr);
            if (--Count == 0)
                Unguard();
        }
}

} // namespace SignalCleanup
