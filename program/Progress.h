// A sign of life for long exports: while a picture or an animation is made, the standard
// error shows, when it is a terminal, how far the steps have come ("Schritt 12000 von 100000
// (12 %), noch 0:14"), rewritten in place at most ten times a second and cleared at the end.
// When the standard error is no terminal nothing at all is written. A signal that ends the
// run (SIGINT, SIGTERM, SIGHUP, SIGQUIT; SignalCleanup) clears the line on the standard error
// first, so that the shell's prompt comes on a clean line.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace Progress {

using TClock = std::chrono::steady_clock;
constexpr std::chrono::milliseconds MinInterval{100};  // between two updates of the line

// Where the line goes and what time it is; tests put their own in. Write gets the bytes of
// each update (a carriage return, the text, blanks over what is left of a longer one).
extern void (*Write)(const std::string& bytes);
extern TClock::time_point (*Now)();
// Told of every step with the total, whether a line is shown or not (a web page shows a bar
// instead); nobody when null.
extern void (*Stepped)(std::int64_t done, std::int64_t total);

// Starts the line for total steps: shown only if terminal, cut to columns - 1 characters so
// that it never wraps (0: no limit). The first update comes MinInterval after the start.
void Begin(std::int64_t total, bool terminal, int columns);
// As above, for the standard error: whether it is a terminal, and its width.
void Begin(std::int64_t total);
// done steps of total are made; cheap when no update is due. The last step is shown at once
// once a line is up.
void Step(std::int64_t done);
// Clears the line, if one was shown; a message may follow on a clean line.
void End();

// The text for done of total after elapsed, in the language of the run (UTF-8): the time
// left once a step has been timed, to the second ("0:14", "1:02:03").
std::string Line(std::int64_t done, std::int64_t total, TClock::duration elapsed);

} // namespace Progress
