// The main window, its timer and procedure slots, the program name and Delay.
#include "LibraryFixture.h"
#include "graphics/FensterGraf.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>
#include <chrono>
#include <stdexcept>

using namespace FensterGraf;

namespace {

int Ticks = 0;
void CountTick() { ++Ticks; }
void FailingTick()
{
    ++Ticks;
    throw std::runtime_error("Testfehler im Takt");
}

class Window : public testing::Test {
protected:
    void SetUp() override
    {
        TestSupport::StartLibrary(640, 480);
        Ticks = 0;
    }
    void TearDown() override
    {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (qobject_cast<QMessageBox*>(widget))
                delete widget;
    }
};

TEST(ProgramName, FromExecutablePath)
{
    struct Case {
        const char* path;
        const char* name;
    } const cases[] = {
        {"/usr/bin/orbiskop", "orbiskop"},
        {"orbiskop", "orbiskop"},
        {"./build/orbiskop.exe", "orbiskop"},
        {"/home/kurs/a.b/orbiskop", "orbiskop"},
        {"/home/kurs/a.b/prog.exe", "prog"},
        {"/opt/.hidden", ".hidden"},
        {"", ""},
#ifdef Q_OS_WIN
        {"C:\\Kurs\\Uebung.exe", "Uebung"},
        {"D:\\a.b\\prog.exe", "prog"},
#endif
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProgramNameFromPath(c.path), c.name) << c.path;
}

TEST_F(Window, IsFramelessWhiteWithCrossCursor)
{
    EXPECT_TRUE(Grundfenster->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(Grundfenster->cursor().shape(), Qt::CrossCursor);
    EXPECT_EQ(Canvas->Image.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(Grundfenster->windowTitle(), "orbiskop");
    EXPECT_EQ(Grundfenster->Timer()->interval(), 1);
    EXPECT_TRUE(Grundfenster->Timer()->isActive());
}

TEST_F(Window, TimerCallsTickProcedureAndKeepsCaption)
{
    TickProcedure = CountTick;
    TestSupport::ProcessEvents(50);
    EXPECT_GT(Ticks, 0);
    EXPECT_EQ(Grundfenster->windowTitle(), "orbiskop");

    Grundfenster->setWindowTitle("anders");
    TestSupport::ProcessEvents(20);
    EXPECT_EQ(Grundfenster->windowTitle(), "orbiskop");
}

TEST_F(Window, ErrorInTickShowsOneBoxAndTicksGoOn)
{
    TickProcedure = FailingTick;
    TestSupport::ProcessEvents(30);
    const int ticksWithBox = Ticks;
    TestSupport::ProcessEvents(30);
    EXPECT_GT(Ticks, ticksWithBox);

    int boxes = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) {
            ++boxes;
            EXPECT_EQ(box->text(), "Testfehler im Takt");
            EXPECT_FALSE(box->isModal());
        }
    EXPECT_EQ(boxes, 1);
}

TEST(Delay, WaitsStrictlyLongerAndHandlesNoEvents)
{
    for (int ms : {0, 1, 16, 40}) {
        bool handled = false;
        QTimer::singleShot(0, [&handled] { handled = true; });
        const auto start = std::chrono::steady_clock::now();
        Delay(ms);
        const auto elapsed = std::chrono::steady_clock::now() - start;
        EXPECT_GT(elapsed, std::chrono::milliseconds(ms)) << ms << " ms";
        EXPECT_FALSE(handled) << "an event was handled inside Delay(" << ms << ")";
        TestSupport::ProcessEvents();
        EXPECT_TRUE(handled);
    }
}

TEST(Delay, NegativeReturnsAtOnce)
{
    const auto start = std::chrono::steady_clock::now();
    Delay(-5);
    Delay(-2147483647 - 1);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(5));
}

} // namespace
