// What must be undone when a signal ends the process: a temporary file beside its target, a
// progress line on the terminal. While any cleanup is set, the signals by which a user or the
// system ends a run (SIGINT, SIGTERM, SIGHUP, SIGQUIT) are taken over where their action is
// the default one; the handler runs every cleanup and then ends the process as the signal
// does. A signal that is ignored or handled by somebody else stays so. Plain C++ on the
// system's calls.
#pragma once

#include <array>
#include <csignal>

namespace SignalCleanup {

constexpr std::array<int, 4> Signals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// A cleanup runs inside the signal handler: it may call only async-signal-safe functions.
using TCleanup = void (*)();

// Sets cleanup (once; setting it again changes nothing); false when every place is taken.
// Cleanups are set and removed on one thread.
bool Add(TCleanup cleanup);
// Removes cleanup; with the last one the signals' earlier actions come back.
void Remove(TCleanup cleanup);

} // namespace SignalCleanup
