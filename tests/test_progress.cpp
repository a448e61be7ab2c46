// The progress line of long exports, on a clock and a terminal of the test's own: its text,
// at most ten updates a second, rewritten in place and cleared, cut to the terminal's width,
// nothing at all when the standard error is no terminal or the run is quick, and cleared
// when a signal ends the run.
#include "program/Progress.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Progress::TClock;

std::vector<std::string> Written;
TClock::time_point FakeNow;

void Note(const std::string& bytes)
{
    Written.push_back(bytes);
}

TClock::time_point Fake()
{
    return FakeNow;
}

class ProgressLine : public testing::Test {
protected:
    void SetUp() override
    {
        Written.clear();
        FakeNow = TClock::time_point{} + 1000h;
        Progress::Write = Note;
        Progress::Now = Fake;
    }
    void TearDown() override
    {
        Progress::End();
        Progress::Write = saved_write_;
        Progress::Now = saved_now_;
    }

    // Steps 1..steps, one every interval.
    static void Run(int steps, TClock::duration interval)
    {
        for (int step = 1; step <= steps; ++step) {
            FakeNow += interval;
            Progress::Step(step);
        }
    }

    void (*saved_write_)(const std::string&) = Progress::Write;
    TClock::time_point (*saved_now_)() = Progress::Now;
};

TEST_F(ProgressLine, TextOfStepTotalPercentAndTimeLeft)
{
    const struct {
        std::int64_t done, total;
        TClock::duration elapsed;
        const char* text;
    } rows[] = {
        {0, 100, 0s, "Schritt 0 von 100 (0 %)"},
        {25, 100, 10s, "Schritt 25 von 100 (25 %), noch 0:30"},
        {99, 100, 99s, "Schritt 99 von 100 (99 %), noch 0:01"},
        {99, 100, 98500ms, "Schritt 99 von 100 (99 %), noch 0:01"},  // rounded up, never 0:00 early
        {50, 100, 30min, "Schritt 50 von 100 (50 %), noch 30:00"},
        {50, 100, 1h, "Schritt 50 von 100 (50 %), noch 1:00:00"},
        {1, 1000000, 4s, "Schritt 1 von 1000000 (0 %), noch 1111:06:36"},
        {100, 100, 5s, "Schritt 100 von 100 (100 %)"},
        {0, 0, 0s, "Schritt 0 von 0 (100 %)"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(Progress::Line(row.done, row.total, row.elapsed), row.text) << row.done << " of " << row.total;
}

TEST_F(ProgressLine, AtMostTenUpdatesASecondRewrittenInPlaceAndClearedAtTheEnd)
{
    Progress::Begin(10000, true, 0);
    Run(10000, 1ms);  // ten seconds, a step every millisecond
    ASSERT_GE(Written.size(), 95u);
    EXPECT_LE(Written.size(), 101u) << "more than ten updates a second";
    for (const std::string& update : Written) {
        EXPECT_EQ(update.front(), '\r');
        EXPECT_EQ(update.find('\n'), std::string::npos) << "an update starts a new line";
    }
    EXPECT_EQ(Written.front(), "\rorbiskop: Schritt 100 von 10000 (1 %), noch 0:10");
    EXPECT_EQ(Written.back().substr(0, 36), "\rorbiskop: Schritt 10000 von 10000 (") << "the last step is shown";

    std::string last = Written.back();
    last.erase(last.find_last_not_of(' ') + 1);  // the blanks over an earlier, longer line
    Progress::End();
    const std::string cleared = Written.back();
    ASSERT_GE(cleared.size(), last.size() + 1);
    EXPECT_EQ(cleared, std::string("\r").append(cleared.size() - 2, ' ').append("\r"))
        << "the line is not cleared";
    const std::size_t count = Written.size();
    Progress::End();
    Progress::Step(1);
    EXPECT_EQ(Written.size(), count) << "written after the end";
}

TEST_F(ProgressLine, AShorterLineCoversTheLongerOne)
{
    Progress::Begin(1000, true, 0);
    FakeNow += 100ms;
    Progress::Step(500);  // "... (50 %), noch 0:01"
    FakeNow += 1ms;
    Progress::Step(1000);  // "... (100 %)", at once: the last step
    ASSERT_EQ(Written.size(), 2u);
    EXPECT_EQ(Written[1].substr(0, 40), "\rorbiskop: Schritt 1000 von 1000 (100 %)");
    EXPECT_EQ(Written[0].size(), Written[1].size()) << "the end of the longer line stays visible";
}

// In a child process whose standard error is a pipe: a signal that ends the run clears the
// line shown, and the process ends as the signal does.
TEST_F(ProgressLine, ASignalThatEndsTheRunClearsTheLine)
{
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
        SCOPED_TRACE(strsignal(signal));
        int ends[2];
        ASSERT_EQ(::pipe(ends), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            ::dup2(ends[1], STDERR_FILENO);
            const rlimit noCore{0, 0};
            ::setrlimit(RLIMIT_CORE, &noCore);
            ::signal(signal, SIG_DFL);
            Progress::Write = saved_write_;  // the standard error
            Progress::Begin(100, true, 0);
            FakeNow += 1s;
            Progress::Step(50);
            ::raise(signal);
            ::_exit(0);
        }
        ::close(ends[1]);
        std::string received;
        char buffer[256];
        for (ssize_t n; (n = ::read(ends[0], buffer, sizeof buffer)) > 0;)
            received.append(buffer, static_cast<std::size_t>(n));
        ::close(ends[0]);
        // Through a user-mode emulator (a build for another processor, ORBISKOP_TEST_EMULATOR),
        // the emulator itself reports a signal that dumps core, after the program's bytes.
        const char* emulator = std::getenv("ORBISKOP_TEST_EMULATOR");
        if (emulator != nullptr && *emulator != '\0')
            received = received.substr(0, received.find("qemu: uncaught target signal "));
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << "status " << status;
        const std::string line = "orbiskop: Schritt 50 von 100 (50 %), noch 0:01";
        EXPECT_EQ(received, "\r" + line + std::string("\r").append(line.size(), ' ').append("\r"));
    }
}

TEST_F(ProgressLine, NeverWiderThanTheTerminal)
{
    Progress::Begin(1000000, true, 30);
    Run(2000, 1ms);
    ASSERT_FALSE(Written.empty());
    for (const std::string& update : Written)
        EXPECT_LE(update.size(), 1u + 29u) << update;
}

TEST_F(ProgressLine, NothingWithoutATerminalOrInAQuickRun)
{
    Progress::Begin(10000, false, 80);
    Run(10000, 1ms);
    Progress::End();
    EXPECT_TRUE(Written.empty());

    Progress::Begin(800, true, 80);
    Run(800, 100us);  // 80 ms in all
    Progress::End();
    EXPECT_TRUE(Written.empty()) << "a run done within the first interval shows nothing";
}

} // namespace
