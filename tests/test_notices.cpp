// Notices over the picture: each command key answers with its German notice, which goes
// after about two seconds (the pause notice when the pause ends), shows on the screen but
// never in the canvas or a snapshot, takes no focus, and can be turned off.
#include "GifDecoders.h"
#include "desktop/CanvasImage.h"
#include "LibraryFixture.h"
#include "ProgramFixture.h"
#include "desktop/MainWindow.h"
#include "graphics/KeyQueue.h"
#include "desktop/Notices.h"
#include "program/Orbiskop.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QScreen>
#include <gtest/gtest.h>

namespace {

using FensterGraf::KeyQueue;

// The program takes these keys as single control bytes. The left one lengthens the wait for each
// step, the right one shortens it.
const std::string KeyLeft(1, '\x0D'), KeyRight(1, '\x0E');
const QString Pause = QString::fromUtf8("Pause – weiter mit einer beliebigen Taste");

// Each test starts from a running simulation with notices switched on and drives it tick by tick,
// so nothing moves between two calls of Tick except what the event loop does, such as the notice's
// timer.
class NoticesTest : public testing::Test {
protected:
    // The two strings answer the questions of the first start. If the run has not started, the
    // fatal check keeps the test's body from running.
    void SetUp() override
    {
        Notices::Enabled = true;
        TestSupport::StartProgram();
        TestSupport::FirstStart({"0.5", "n"});
        ASSERT_TRUE(Orbiskop::RunState.Started());
    }
    // Runs even when a check has ended the test early, so a test that turns notices off cannot
    // affect the ones after it.
    void TearDown() override { Notices::Enabled = true; }

    // One tick with the given keys waiting, then the event loop as between ticks.
    static void Tick(const std::string& keys = "")
    {
        // The keys are appended, so any still waiting are read first; the empty default makes a
        // tick without a new key.
        KeyQueue += keys;
        Orbiskop::ProgramTick();
        TestSupport::ProcessEvents();
    }

    // Finds the first label anywhere below the main window and gives null if there is none, so
    // call it only once a notice has been shown.
    static QLabel* Label() { return FensterGraf::Grundfenster->findChild<QLabel*>(); }
};

// The rows build on each other and must keep their order: the second e undoes the first, and the
// wait goes from 32 to 64 ms and back to 32.
TEST_F(NoticesTest, EachKeyShowsItsNotice)
{
    struct Row {
        std::string key;
        const char* notice;  // UTF-8
    } const rows[] = {
        {"e", "Einzelschritt ein – jede Taste ein Schritt"},
        {"e", "Einzelschritt aus"},
        {KeyLeft, "Wartezeit je Schritt: 32 ms"},
        {KeyLeft, "Wartezeit je Schritt: 64 ms"},
        {KeyRight, "Wartezeit je Schritt: 32 ms"},
    };
    for (const Row& row : rows) {
        Tick(row.key);
        EXPECT_TRUE(Notices::Showing()) << row.notice;
        EXPECT_EQ(Notices::ShownText(), QString::fromUtf8(row.notice));
    }
    // The delay is set directly to its lowest value. The key cannot shorten it further, but must
    // still be answered with a notice.
    Orbiskop::StepDelay = 1;
    Tick(KeyRight);
    EXPECT_EQ(Notices::ShownText(), "Wartezeit je Schritt: 1 ms") << "the fastest speed is named too";

    // The extra 300 ms give the timer room to fire on a slow machine.
    TestSupport::ProcessEvents(Notices::ShowMilliseconds + 300);
    EXPECT_FALSE(Notices::Showing()) << "a notice goes after about two seconds";
}

TEST_F(NoticesTest, SnapshotNamesItsFile)
{
    Tick("s");
    const QString path = QDir::current().absoluteFilePath("orbiskop01.gif");
    ASSERT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(Notices::ShownText(), "Bild gespeichert: " + QDir::toNativeSeparators(path));
    // The words before the path, with the colon and the blank, are 18 characters long.
    EXPECT_TRUE(QFileInfo(Notices::ShownText().mid(18)).isAbsolute());
}

// A folder name of 300 letters makes the text wider than the window. The label must stay inside,
// while ShownText still gives the uncut path.
TEST_F(NoticesTest, LongPathStaysOnTheScreen)
{
    const std::string deep = std::string(300, 'x') + "/orbiskop01.gif";
    Notices::Show("Bild gespeichert: " + QDir::current().absoluteFilePath(QString::fromStdString(deep)).toStdString(), true);
    TestSupport::ProcessEvents();
    const QRect notice = Label()->geometry();
    EXPECT_GE(notice.left(), 0);
    // QRect::right() is left + width - 1, the last column inside, hence the - 1 on the window's
    // side too.
    EXPECT_LE(notice.right(), FensterGraf::Grundfenster->width() - 1);
    EXPECT_TRUE(Notices::ShownText().endsWith("/orbiskop01.gif")) << "the whole path is the notice's text";
}

TEST_F(NoticesTest, PauseNoticeStaysUntilThePauseEnds)
{
    Tick("p");
    EXPECT_EQ(Notices::ShownText(), Pause);
    // Waits longer than an ordinary notice lasts; the tick without a key after it shows that
    // neither time nor a tick ends the pause.
    TestSupport::ProcessEvents(Notices::ShowMilliseconds + 300);
    Tick();
    EXPECT_EQ(Notices::ShownText(), Pause) << "still paused";
    // Any key ends the pause, and the notice has to go in the same tick, not after a timeout.
    Tick("x");
    EXPECT_FALSE(Orbiskop::RunState.Paused);
    EXPECT_FALSE(Notices::Showing());
}

TEST_F(NoticesTest, ShownOverThePictureButNeverInIt)
{
    Tick("e");  // single steps: the picture stands still while the notice shows
    ASSERT_TRUE(Notices::Showing());
    // copy() makes a deep copy, so the ticks that follow cannot change the picture the comparisons
    // below rely on.
    const QImage canvas = CanvasImage::View(FensterGraf::Canvas->Image).copy();
    const QRect notice = Label()->geometry();
    ASSERT_FALSE(notice.isEmpty());
    EXPECT_GE(notice.height(), 0.03 * FensterGraf::Grundfenster->height());
    EXPECT_EQ(QApplication::focusWidget(), FensterGraf::Grundfenster) << "the notice took the focus";

    // The screen shows the notice over the canvas, and the canvas beside it.
    const QImage shown = FensterGraf::Grundfenster->screen()
                             ->grabWindow(FensterGraf::Grundfenster->winId())
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    // Pixels that differ are counted apart, inside and outside the notice's rectangle. The alpha
    // byte is forced to FF on both sides so that only colour decides.
    int differing = 0, differingOutside = 0;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            if ((shown.pixel(x, y) | 0xFF000000u) != (canvas.pixel(x, y) | 0xFF000000u))
                ++(notice.contains(x, y) ? differing : differingOutside);
    // More than half of the label's area must differ from the canvas: a label of 200 × 40 would
    // need over 4000 such pixels. Some may match by chance, so not all are asked for.
    EXPECT_GT(differing, notice.width() * notice.height() / 2) << "the notice is not on the screen";
    EXPECT_EQ(differingOutside, 0);

    // A snapshot taken meanwhile holds the canvas as it was before the tick's step.
    Tick("s");
    EXPECT_TRUE(Notices::Showing());
    const GifCheck::TDecoded gif = GifCheck::DecodeWithGiflib(GifCheck::ReadFile("orbiskop01.gif"));
    ASSERT_EQ(gif.Error, "");
    // The loops below read both pictures by the same x and y, so a different size has to end the
    // test here.
    ASSERT_EQ(QSize(gif.Width, gif.Height), canvas.size());
    int mismatches = 0;
    for (int y = 0; y < gif.Height; ++y)
        for (int x = 0; x < gif.Width; ++x) {
            // A pixel is an index into a palette of three bytes per colour: index 5 starts at byte
            // 15.
            const std::size_t i = 3 * gif.Pixels[static_cast<std::size_t>(y * gif.Width + x)];
            // The comparison yields 0 or 1, so the sum is the number of wrong pixels. qRgb sets
            // alpha to FF, which the canvas pixel must match.
            mismatches += qRgb(gif.Palette[i], gif.Palette[i + 1], gif.Palette[i + 2]) !=
                          (canvas.pixel(x, y) | 0xFF000000u);
        }
    EXPECT_EQ(mismatches, 0) << "the snapshot differs from the canvas";
}

TEST_F(NoticesTest, TurnedOffNothingShows)
{
    Notices::Enabled = false;
    // The pause key comes last, because a key after it would go to ending the pause.
    for (const std::string& key : {std::string("e"), std::string("s"), KeyLeft, std::string("p")}) {
        Tick(key);
        EXPECT_FALSE(Notices::Showing()) << key;
    }
    EXPECT_TRUE(QFileInfo::exists("orbiskop01.gif")) << "the keys still work";
}

} // namespace
