// The main window, its timer and procedure slots, the program name and Delay.
#include "LibraryFixture.h"
#include "desktop/CanvasImage.h"
#include "desktop/MainWindow.h"
#include "graphics/KeyQueue.h"
#include "graphics/Delay.h"
#include "graphics/Drawing.h"
#include "graphics/Palette.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <chrono>
#include <new>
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

// What the window system shows of the window: the offscreen platform keeps the painted
// pixels of each window, so this is what the partial repaints left there.
QImage Screen()
{
    return Grundfenster->screen()->grabWindow(Grundfenster->winId()).toImage().convertToFormat(
        QImage::Format_RGB32);
}

// Counts the paint events of the window it watches, and the focus it takes and loses.
struct PaintCounter : QObject {
    int paints = 0;
    int focusChanges = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint;
        focusChanges += event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut;
        return false;
    }
};

// Many small figures all over the window, in copy and exclusive-or mode, as a step draws them.
void DrawScatter(int seed)
{
    KernGraf::SetPenMode(Platform::pmXor);
    for (int i = 0; i < 60; ++i) {
        const int x = (seed * 97 + i * 131) % 600, y = (seed * 53 + i * 71) % 440;
        KernGraf::DrawLine(x, y, x + 37 - i % 9, y + 5 + i % 31, 1 + i % 15);
        if (i % 10 == 0) {
            KernGraf::SetFillColor(255, 14, 14);
            KernGraf::DrawCircle(x, y, 10, 10);
        }
    }
    KernGraf::SetPenMode(Platform::pmCopy);
    KernGraf::DrawLine(0, seed % 480, 639, 479 - seed % 480, 9);
}

int Drawn = 0;
void DrawingTick()
{
    ++Ticks;
    DrawScatter(Ticks);
    ++Drawn;
}
void SpacedDrawingTick()
{
    if (Ticks < 5) {
        DrawingTick();
        Delay(MinRepaintInterval);
    }
}

std::string Taken;
void TakeKeyOrWait()
{
    ++Ticks;
    if (KeyPressed())
        Taken.push_back(static_cast<char>(ReadKey()));
    else
        SleepUntilKey();
}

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
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProgramNameFromPath(c.path), c.name) << c.path;
}

TEST_F(Window, IsFramelessWhiteWithCrossCursor)
{
    EXPECT_TRUE(Grundfenster->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(Grundfenster->cursor().shape(), Qt::CrossCursor);
    EXPECT_EQ(CanvasImage::View(Canvas->Image).pixel(0, 0), qRgb(255, 255, 255));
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

TEST_F(Window, NoMemoryInATickIsShownInGerman)
{
    TickProcedure = [] { throw std::bad_alloc(); };
    TestSupport::ProcessEvents(30);
    int boxes = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) {
            ++boxes;
            EXPECT_EQ(box->text(), "Der Arbeitsspeicher reicht nicht aus.");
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

TEST_F(Window, EachTickIsRepaintedOnceAndWhole)
{
    TestSupport::ShowMainWindow();
    TestSupport::ProcessEvents(50);
    PaintCounter counter;
    Grundfenster->installEventFilter(&counter);
    TickProcedure = SpacedDrawingTick;
    TestSupport::ProcessEvents(200);
    TickProcedure = EmptyProcedure;
    TestSupport::ProcessEvents(MinRepaintInterval + 10);
    EXPECT_EQ(Ticks, 5);
    EXPECT_EQ(counter.paints, 5) << "one repaint per tick, however many figures it drew";
    EXPECT_TRUE(Screen() == CanvasImage::View(Canvas->Image)) << "a touched pixel was not repainted";
}

TEST_F(Window, FastTicksShareRepaintsAndMissNoPixel)
{
    TestSupport::ShowMainWindow();
    TestSupport::ProcessEvents(50);
    PaintCounter counter;
    Grundfenster->installEventFilter(&counter);
    QElapsedTimer clock;
    clock.start();
    TickProcedure = DrawingTick;
    TestSupport::ProcessEvents(150);
    TickProcedure = EmptyProcedure;
    const qint64 elapsed = clock.elapsed();
    EXPECT_LE(counter.paints, elapsed / MinRepaintInterval + 2) << Ticks << " ticks";
    // The last ticks' figures come with the repaint the timer brings.
    TestSupport::ProcessEvents(MinRepaintInterval + 10);
    EXPECT_TRUE(Screen() == CanvasImage::View(Canvas->Image));
}

TEST_F(Window, DrawingOutsideATickReachesTheScreen)
{
    TestSupport::ShowMainWindow();
    TestSupport::ProcessEvents(50);
    DrawScatter(7);
    TestSupport::ProcessEvents(MinRepaintInterval + 10);
    EXPECT_TRUE(Screen() == CanvasImage::View(Canvas->Image));
    KernGraf::ClearScreen();
    TestSupport::ProcessEvents(MinRepaintInterval + 10);
    EXPECT_TRUE(Screen() == CanvasImage::View(Canvas->Image));
}

// The window hands the display only what differs from what it shows; a pixel changed and
// changed back, before or after the repaint that would have shown it, is still shown right.
TEST_F(Window, PixelsChangedBackBetweenRepaintsAreShownRight)
{
    TestSupport::ShowMainWindow();
    TestSupport::ProcessEvents(50);
    Platform::TCanvas& canvas = *Canvas;
    // Changed and handed to the window, changed back before the window painted it, and
    // changed again after that paint, before the next repaint: what counts as shown is what
    // was painted, not what was handed over.
    Platform::SetPixel(canvas, 100, 100, Platform::clBlack);
    ShowTouched(false);
    Platform::SetPixel(canvas, 100, 100, Platform::clWhite);
    TestSupport::ProcessEvents();  // the paint, not yet the next repaint
    Platform::SetPixel(canvas, 100, 100, Platform::clBlack);
    TestSupport::ProcessEvents(MinRepaintInterval + 10);
    EXPECT_TRUE(Screen() == CanvasImage::View(Canvas->Image));
    // Painted, changed and changed back to what was painted before the next repaint.
    Platform::SetPixel(canvas, 200, 150, Platform::clBlack);
    TestSupport::ProcessEvents(MinRepaintInterval + 10);
    Platform::SetPixel(canvas, 200, 150, Platform::clWhite);
    Platform::SetPixel(canvas, 200, 150, Platform::clBlack);
    TestSupport::ProcessEvents(MinRepaintInterval + 10);
    EXPECT_TRUE(Screen() == CanvasImage::View(Canvas->Image));
    // An exclusive-or line drawn and erased between repaints is not painted at all.
    PaintCounter counter;
    Grundfenster->installEventFilter(&counter);
    KernGraf::SetPenMode(Platform::pmXor);
    KernGraf::DrawLine(0, 3, 639, 476, 9);
    KernGraf::DrawLine(0, 3, 639, 476, 9);
    TestSupport::ProcessEvents(MinRepaintInterval + 10);
    EXPECT_EQ(counter.paints, 0);
    EXPECT_TRUE(Screen() == CanvasImage::View(Canvas->Image));
}

// Another window of the program taking the focus and giving it back, as the question and the
// message boxes do, repaints nothing of the main window: each repaint would send the whole
// screen to the display again, the first of them before the first question.
TEST_F(Window, FocusGoingAndComingBackRepaintsNothing)
{
    TestSupport::ShowMainWindow();
    TestSupport::ProcessEvents(50);
    ASSERT_TRUE(Grundfenster->hasFocus());
    PaintCounter counter;
    Grundfenster->installEventFilter(&counter);
    QLineEdit other(Grundfenster);
    other.setWindowFlags(Qt::Dialog);
    other.setGeometry(100, 100, 200, 30);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&other] { return QApplication::activeWindow() == &other; }, 2000));
    EXPECT_FALSE(Grundfenster->hasFocus());
    other.hide();
    ActivateMainWindow();
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeWindow() == Grundfenster; }, 2000));
    EXPECT_TRUE(Grundfenster->hasFocus());
    TestSupport::ProcessEvents(MinRepaintInterval + 10);
    EXPECT_EQ(counter.focusChanges, 2) << "the focus did not go and come back";
    EXPECT_EQ(counter.paints, 0);
    EXPECT_TRUE(Screen() == CanvasImage::View(Canvas->Image));
}

TEST_F(Window, SleepUntilKeyLetsTheTimerSleepUntilAKeyIsQueued)
{
    KeyQueue = 'b';
    SleepUntilKey();
    EXPECT_TRUE(Grundfenster->Timer()->isActive()) << "slept although a key was waiting";
    KeyQueue.clear();

    Taken.clear();
    TickProcedure = TakeKeyOrWait;
    TestSupport::ProcessEvents(50);
    EXPECT_EQ(Ticks, 1) << "the timer went on after SleepUntilKey";
    EXPECT_FALSE(Grundfenster->Timer()->isActive());

    QTest::keyClick(Grundfenster, Qt::Key_Shift);  // queues nothing, so nothing can happen
    TestSupport::ProcessEvents(20);
    EXPECT_EQ(Ticks, 1);

    QTest::keyClick(Grundfenster, Qt::Key_A);
    EXPECT_TRUE(Grundfenster->Timer()->isActive());
    TestSupport::ProcessEvents(30);
    EXPECT_EQ(Taken, "a");
    EXPECT_EQ(Ticks, 3) << "the key's tick, then one that waits again";
    EXPECT_FALSE(Grundfenster->Timer()->isActive());
    TickProcedure = EmptyProcedure;
}

// A long step's wait: the drawing shows at once, keys reach the queue in order while it
// lasts, and no tick runs until it is over.
int TicksDuringWait = -1;
QImage ScreenDuringWait;
std::string QueueAfterWait;
std::chrono::steady_clock::duration WaitTook;
void LongStepTick()
{
    if (++Ticks > 1)
        return;
    DrawScatter(3);
    QTimer::singleShot(30, [] {
        QTest::keyClick(Grundfenster, Qt::Key_A);
        QTest::keyClick(Grundfenster, Qt::Key_Escape);
        QTest::keyClick(Grundfenster, Qt::Key_Left);
    });
    QTimer::singleShot(60, [] {
        TicksDuringWait = Ticks;
        ScreenDuringWait = Screen();
    });
    const auto start = std::chrono::steady_clock::now();
    DelayTakingKeys(150);
    WaitTook = std::chrono::steady_clock::now() - start;
    QueueAfterWait = KeyQueue;
}

TEST_F(Window, AStepsWaitTakesKeysButNoTick)
{
    TestSupport::ShowMainWindow();
    TestSupport::ProcessEvents(50);
    TickProcedure = LongStepTick;
    TestSupport::ProcessEvents(250);
    TickProcedure = EmptyProcedure;
    EXPECT_GT(WaitTook, std::chrono::milliseconds(150));
    EXPECT_EQ(TicksDuringWait, 1);
    EXPECT_GT(Ticks, 1) << "the ticks go on after the wait";
    EXPECT_EQ(QueueAfterWait, "a\x1b\x0d");
    EXPECT_TRUE(ScreenDuringWait == CanvasImage::View(Canvas->Image)) << "the step's drawing did not show during its wait";
}

TEST(DelayTakingKeys, WaitsStrictlyLonger)
{
    for (int ms : {0, 1, 2, 3, 20}) {
        const auto start = std::chrono::steady_clock::now();
        DelayTakingKeys(ms);
        EXPECT_GT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(ms)) << ms;
    }
    const auto start = std::chrono::steady_clock::now();
    DelayTakingKeys(-1);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(5));
}

TEST(Delay, NegativeReturnsAtOnce)
{
    const auto start = std::chrono::steady_clock::now();
    Delay(-5);
    Delay(-2147483647 - 1);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(5));
}

} // namespace
