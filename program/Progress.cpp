// The progress line: module state of the one line being shown, updated from the clock, and
// the standard error as its default way out.
#include "program/Progress.h"

#include "base/SignalCleanup.h"
#include "base/Translation.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <sys/ioctl.h>
#include <unistd.h>

namespace Progress {
namespace {

void ToStandardError(const std::string& bytes)
{
    std::fwrite(bytes.data(), 1, bytes.size(), stderr);
    std::fflush(stderr);
}

TClock::time_point ClockNow()
{
    return TClock::now();
}

bool Active = false;
std::int64_t Total = 0;
std::size_t Columns = 0;        // 0: no limit
TClock::time_point Started;
TClock::time_point LastShown;
std::size_t ShownLength = 0;    // characters of the line on the terminal now

// ShownLength for the signal cleanup, which clears the line when a signal ends the run.
std::atomic<std::size_t> LengthOnScreen{0};
static_assert(std::atomic<std::size_t>::is_always_lock_free, "read inside a signal handler");

// Runs inside the signal handler: write only, to the standard error, where the line is.
void ClearOnSignal()
{
    std::size_t left = LengthOnScreen.load();
    if (left == 0)
        return;
    static constexpr std::array<char, 64> Blanks = [] {
        std::array<char, 64> blanks{};
        blanks.fill(' ');
        return blanks;
    }();
    if (::write(STDERR_FILENO, "\r", 1) != 1)
        return;
    while (left > 0) {
        const ssize_t written = ::write(STDERR_FILENO, Blanks.data(), std::min(left, Blanks.size()));
        if (written <= 0)
            return;
        left -= static_cast<std::size_t>(written);
    }
    if (::write(STDERR_FILENO, "\r", 1) != 1)
        return;
}

// Characters of UTF-8 text: the bytes that do not continue a sequence.
std::size_t Characters(const std::string& text)
{
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// The text cut to at most count characters, never inside a UTF-8 sequence.
std::string Cut(const std::string& text, std::size_t count)
{
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
            continue;
        if (characters == count)
            return text.substr(0, i);
        ++characters;
    }
    return text;
}

std::string Clock(std::int64_t seconds)
{
    // Built by appending: GCC 12 at -O3 takes "0" + std::to_string(n) for an overlapping
    // copy (-Wrestrict) that it is not.
    const auto two = [](std::int64_t n) {
        std::string text = n < 10 ? "0" : "";
        text += std::to_string(n);
        return text;
    };
    if (seconds >= 3600)
        return std::to_string(seconds / 3600) + ":" + two(seconds / 60 % 60) + ":" + two(seconds % 60);
    return std::to_string(seconds / 60) + ":" + two(seconds % 60);
}

} // namespace

void (*Write)(const std::string& bytes) = ToStandardError;
TClock::time_point (*Now)() = ClockNow;
void (*Stepped)(std::int64_t done, std::int64_t total) = nullptr;

std::string Line(std::int64_t done, std::int64_t total, TClock::duration elapsed)
{
    const std::int64_t percent = total > 0 ? done * 100 / total : 100;
    const std::string doneText = std::to_string(done), totalText = std::to_string(total);
    if (done <= 0 || done >= total)
        return Translation::Fill(Translation::Tr("Progress", "Schritt %1 von %2 (%3 %)"),
                                 {doneText, totalText, std::to_string(percent)});
    // The steps so far at their mean pace; rounded up, so that 0:00 shows only at the end.
    const double perStep = std::chrono::duration<double>(elapsed).count() / static_cast<double>(done);
    const auto left = static_cast<std::int64_t>(perStep * static_cast<double>(total - done) + 0.999);
    return Translation::Fill(Translation::Tr("Progress", "Schritt %1 von %2 (%3 %), noch %4"),
                             {doneText, totalText, std::to_string(percent), Clock(left)});
}

void Begin(std::int64_t total, bool terminal, int columns)
{
    Active = terminal;
    Total = total;
    Columns = columns > 1 ? static_cast<std::size_t>(columns - 1) : 0;
    Started = LastShown = Now();
    ShownLength = 0;
    LengthOnScreen.store(0);
    if (Active)
        SignalCleanup::Add(ClearOnSignal);
}

void Begin(std::int64_t total)
{
    const bool terminal = ::isatty(STDERR_FILENO) == 1;
    winsize size{};
    const int columns = terminal && ::ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 ? size.ws_col : 0;
    Begin(total, terminal, columns);
}

void Step(std::int64_t done)
{
    if (Stepped != nullptr)
        Stepped(done, Total);
    if (!Active)
        return;
    const TClock::time_point now = Now();
    // The last step is shown whenever a line is up: writing the file may take a while yet.
    if (now - LastShown < MinInterval && !(done >= Total && ShownLength > 0))
        return;
    LastShown = now;
    std::string text = "orbiskop: " + Line(done, Total, now - Started);
    if (Columns > 0)
        text = Cut(text, Columns);
    const std::size_t length = Characters(text);
    // Blanks over the end of a longer line shown before.
    const std::string blanks(ShownLength > length ? ShownLength - length : 0, ' ');
    // A signal in the middle of the update clears the longer of the two lines.
    LengthOnScreen.store(std::max(ShownLength, length));
    Write("\r" + text + blanks);
    ShownLength = length;
    LengthOnScreen.store(length);
}

void End()
{
    if (Active && ShownLength > 0)
        Write(std::string("\r").append(ShownLength, ' ').append("\r"));
    LengthOnScreen.store(0);
    SignalCleanup::Remove(ClearOnSignal);
    Active = false;
    ShownLength = 0;
}

} // namespace Progress
