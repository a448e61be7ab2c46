// The run as a user drives it: questions, command keys worked off one per tick, pause,
// single steps, speed, new input and numbered snapshots.
#include "DialogScript.h"
#include "desktop/CanvasImage.h"
#include "LibraryFixture.h"
#include "ProgramFixture.h"
#include "desktop/MainWindow.h"
#include "graphics/KeyQueue.h"
#include "platform/Win1252.h"
#include "program/Orbiskop.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace Orbiskop;
using FensterGraf::KeyQueue;
using TestSupport::DialogsSeen;

namespace {

// The program's strings hold one byte per character in Windows-1252, while this source is UTF-8.
// The umlauts must therefore be converted before the text can equal the prompt a dialog recorded.
const std::string EccentricityPrompt = Win1252::FromUtf8(" Exzentrizität der Ellipse (0<=ex<1!) = ");
const std::string ComparePrompt =
    Win1252::FromUtf8("Soll mit kreisförmiger Bahn verglichen werden (j/n) ?");

// SetUp starts the program afresh for each test and keeps the folder it returned. A test that
// calls StartProgram again must store the new result itself if it goes on to use workDir or
// Exists.
class RunControl : public testing::Test {
protected:
    void SetUp() override { workDir = TestSupport::StartProgram(); }

    // One tick with the given keys waiting; returns the number of steps it made.
    int Tick(const std::string& keys = "")
    {
        TestSupport::ProcessEvents();  // the event loop runs between ticks
        // Keys are appended, so any left from an earlier tick are taken first. Tests that need an
        // exact queue assign KeyQueue directly and call Tick without keys.
        KeyQueue += keys;
        const std::int32_t before = StepCount;
        ProgramTick();
        // The difference is a number of steps only while the same scene runs. A tick that takes
        // Esc and starts again sets StepCount back, so the result can be negative; such tests look
        // at StepCount itself.
        return StepCount - before;
    }

    // This follows links and is true for a folder as well, so it shows only that the name is
    // taken, not that a picture was written.
    bool Exists(const char* name) const { return QFileInfo::exists(QString::fromStdString(workDir) + "/" + name); }

    std::string workDir;
};

TEST_F(RunControl, FirstStartAsksWithPresetsAndStepsInTheSameTick)
{
    TestSupport::FirstStart({"0,7", "j"});
    ASSERT_EQ(DialogsSeen().size(), 2u);
    EXPECT_EQ(DialogsSeen()[0].prompt, EccentricityPrompt);
    EXPECT_EQ(DialogsSeen()[0].preset, "0.5");
    EXPECT_TRUE(DialogsSeen()[0].presetSelected);
    EXPECT_EQ(DialogsSeen()[1].prompt, ComparePrompt);
    EXPECT_EQ(DialogsSeen()[1].preset, "n");

    EXPECT_TRUE(Orbiskop::RunState.Started());
    EXPECT_DOUBLE_EQ(Eccentricity, 0.7);
    // The text keeps the comma as typed, while the number beside it is parsed as 0.7.
    EXPECT_EQ(EccentricityText, "0,7");
    EXPECT_TRUE(CompareCircle);
    EXPECT_EQ(StepCount, 1);
    // These are the last pixel column and row, counted from 0, of a canvas of 1024 by 768.
    EXPECT_EQ(RightX, 1023);
    EXPECT_EQ(BottomY, 767);
}

// The run without a screen goes through the same start: given the answers the dialogs took,
// it asks nothing and draws the same picture.
TEST_F(RunControl, AStartWithGivenAnswersDrawsWhatTheAnsweredDialogsDraw)
{
    TestSupport::FirstStart({"0,7", "j"});  // the start, then one step in the same tick
    // The deep copy keeps the first picture while the second start draws on the canvas.
    const QImage asked = CanvasImage::View(FensterGraf::Canvas->Image).copy();
    // The dialogs seen so far are the baseline: the list is not cleared before the second start,
    // so an unchanged size means that no question came up.
    const std::size_t dialogs = DialogsSeen().size();

    SetDefaults();
    StepWaits = false;
    StartWith({"0,7", 'j'});
    EXPECT_EQ(RunState.Stage, TStage::Running);
    EXPECT_EQ(StepCount, 0);
    // StartWith stops before the first step, whereas the tick above started and stepped at once.
    // One explicit step brings both pictures to the same point.
    OrbitStep();

    EXPECT_EQ(DialogsSeen().size(), dialogs) << "a start with answers asks nothing";
    EXPECT_EQ(EccentricityText, "0,7");
    EXPECT_DOUBLE_EQ(Eccentricity, 0.7);
    EXPECT_TRUE(CompareCircle);
    EXPECT_TRUE(CanvasImage::View(FensterGraf::Canvas->Image) == asked);
}

TEST_F(RunControl, NoStartWhileTheWindowIsNotActive)
{
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    // Answers lie ready, so a start that wrongly went ahead would be seen in RunState and in the
    // recorded dialogs.
    TestSupport::AnswerDialogs({"0.5", "n"});
    ProgramTick();
    EXPECT_FALSE(Orbiskop::RunState.Started());
    EXPECT_TRUE(DialogsSeen().empty());
}

TEST_F(RunControl, CompareAnswers)
{
    // Only the single letter j, in either case, means yes. A longer word such as "ja" counts as
    // no, and so does an empty answer.
    struct Case {
        const char* answer;
        bool compare;
    } const cases[] = {{"j", true}, {"J", true}, {"ja", false}, {"n", false}, {"", false}};
    for (const Case& c : cases) {
        TestSupport::StartProgram();
        TestSupport::FirstStart({"0.5", c.answer});
        EXPECT_EQ(CompareCircle, c.compare) << '"' << c.answer << '"';
    }
}

TEST_F(RunControl, AsksAgainForTextsWithoutDigitsAndEccentricitiesOutsideTheOpenUnitInterval)
{
    // The first eight answers are rejected, among them 1 and -1 themselves and 1e400, which is too
    // large for a double. "-0,5" is accepted with its sign, and "n" answers the second question.
    // That makes ten dialogs, the last with the preset "n".
    TestSupport::FirstStart({"1", "1,5", "-1", "nan", "inf", "1e400", ".", ",e3", "-0,5", "n"});
    std::vector<std::string> presets;
    for (const TestSupport::DialogSeen& seen : DialogsSeen())
        presets.push_back(seen.preset);
    // Each rejected answer is shown again as the next preset.
    EXPECT_EQ(presets, (std::vector<std::string>{"0.5", "1", "1,5", "-1", "nan", "inf", "1e400", ".",
                                                 ",e3", "n"}));
    EXPECT_DOUBLE_EQ(Eccentricity, -0.5);
    EXPECT_EQ(EccentricityText, "-0,5");
}

TEST_F(RunControl, PauseResumesOnAnyKeyAndDropsIt)
{
    TestSupport::FirstStart({"0.5", "n"});
    EXPECT_EQ(Tick("p"), 1) << "the step of the tick that pauses is still made";
    EXPECT_TRUE(RunState.Paused);
    EXPECT_EQ(Tick(), 0);
    EXPECT_EQ(Tick(), 0);

    EXPECT_EQ(Tick("s"), 1) << "s while paused only resumes";
    EXPECT_FALSE(RunState.Paused);
    EXPECT_FALSE(Exists("orbiskop01.gif"));

    Tick("p");
    // Both keys go in one tick: e ends the pause and is lost, so single steps stay off, and x is
    // then taken as an ordinary key without effect.
    EXPECT_EQ(Tick("ex"), 1) << "resuming drops e, then takes x";
    EXPECT_FALSE(RunState.SingleStep);
    EXPECT_TRUE(KeyQueue.empty());
}

TEST_F(RunControl, SingleStepsGiveOneStepPerKey)
{
    TestSupport::FirstStart({"0.5", "n"});
    EXPECT_EQ(Tick("e"), 1);
    EXPECT_TRUE(RunState.SingleStep);
    EXPECT_EQ(Tick(), 0);
    // None of these letters is a command. In single-step mode each one is worth one step, so three
    // ticks use up three keys and the fourth tick stands still.
    KeyQueue = "abc";
    EXPECT_EQ(Tick() + Tick() + Tick(), 3);
    EXPECT_EQ(Tick(), 0);
    // The same key leaves the mode again and still gives its step; the next tick then steps
    // without a key.
    EXPECT_EQ(Tick("e"), 1);
    EXPECT_FALSE(RunState.SingleStep);
    EXPECT_EQ(Tick(), 1);
}

// Driven by the real timer and real key events: while nothing can happen before the next key,
// the timer sleeps; each key still gives its tick, and its step, at once.
TEST_F(RunControl, PausedOrWaitingForASingleStepTheTimerSleepsUntilAKey)
{
    TestSupport::FirstStart({"0.5", "n"});
    QTimer* timer = FensterGraf::Grundfenster->Timer();
    // From here the window's timer calls ProgramTick. The other tests mostly call it themselves,
    // which would not show whether the timer sleeps and wakes.
    FensterGraf::TickProcedure = ProgramTick;
    StepDelay = 1;
    QTest::keyClick(FensterGraf::Grundfenster, Qt::Key_P);
    TestSupport::ProcessEventsUntil([&] { return RunState.Paused && !timer->isActive(); });
    EXPECT_TRUE(RunState.Paused);
    EXPECT_FALSE(timer->isActive());
    const std::int32_t paused = StepCount;
    // Events run on for a while, so that a timer still ticking would have time to make a step and
    // be noticed.
    TestSupport::ProcessEvents(30);
    EXPECT_EQ(StepCount, paused);

    QTest::keyClick(FensterGraf::Grundfenster, Qt::Key_X);
    TestSupport::ProcessEventsUntil([&] { return StepCount > paused; });
    EXPECT_FALSE(RunState.Paused);
    EXPECT_GT(StepCount, paused) << "running again";
    EXPECT_TRUE(timer->isActive());

    QTest::keyClick(FensterGraf::Grundfenster, Qt::Key_E);
    TestSupport::ProcessEventsUntil([&] { return RunState.SingleStep && !timer->isActive(); });
    EXPECT_TRUE(RunState.SingleStep);
    EXPECT_FALSE(timer->isActive());
    const std::int32_t waiting = StepCount;
    QTest::keyClick(FensterGraf::Grundfenster, Qt::Key_A);
    QTest::keyClick(FensterGraf::Grundfenster, Qt::Key_B);
    TestSupport::ProcessEventsUntil([&] { return StepCount >= waiting + 2; });
    // The wait above ends as soon as two steps are reached. The extra time would let a surplus
    // third step show up before the exact count is checked.
    TestSupport::ProcessEvents(30);
    EXPECT_EQ(StepCount, waiting + 2) << "one step per key";
    EXPECT_FALSE(timer->isActive());
    // TickProcedure is global, so it is put back; otherwise the timer would go on stepping the
    // program in the tests that follow.
    FensterGraf::TickProcedure = FensterGraf::EmptyProcedure;
}

TEST_F(RunControl, ArrowsChangeTheSpeedWithinBounds)
{
    TestSupport::FirstStart({"0.5", "n"});
    std::vector<int> delays;
    for (int i = 0; i < 2; ++i) {
        Tick("\x0d");
        delays.push_back(StepDelay);
    }
    for (int i = 0; i < 8; ++i) {
        Tick("\x0e");
        delays.push_back(StepDelay);
    }
    // The delay starts at 16. Two doublings give 32 and 64, six halvings lead down to 1, and the
    // last two leave it at 1, so it never becomes 0.
    EXPECT_EQ(delays, (std::vector<int>{32, 64, 32, 16, 8, 4, 2, 1, 1, 1}));

    // Doubling from one below the bound would overshoot it, so this value shows that the result is
    // cut to the bound.
    StepDelay = MaxStepDelay - 1;
    Tick("\x0d");
    EXPECT_EQ(StepDelay, MaxStepDelay) << "doubling stops at the bound";
}

TEST_F(RunControl, OnlyLowerCaseLettersAreCommandsAndKeysGoOnePerTick)
{
    TestSupport::FirstStart({"0.5", "n"});
    KeyQueue = "PES";
    EXPECT_EQ(Tick(), 1);
    // Only P has been taken, although it has no effect; the other two keys wait for their own
    // ticks.
    EXPECT_EQ(KeyQueue, "ES");
    EXPECT_EQ(Tick() + Tick(), 2);
    EXPECT_FALSE(RunState.Paused);
    EXPECT_FALSE(RunState.SingleStep);
    EXPECT_FALSE(Exists("orbiskop01.gif"));
}

TEST_F(RunControl, EscAsksAgainWithPreviousAnswersAndEndsSingleSteps)
{
    TestSupport::FirstStart({"0,7", "j"});
    Tick("e");
    Tick("s");
    ASSERT_TRUE(Exists("orbiskop01.gif"));

    TestSupport::AnswerDialogs({"0,3", "n"});
    // The return value is ignored because the new scene counts its steps from the beginning.
    Tick("\x1b");
    EXPECT_EQ(StepCount, 1) << "a new scene, then its first step in the same tick";
    ASSERT_EQ(DialogsSeen().size(), 2u);
    EXPECT_EQ(DialogsSeen()[0].preset, "0,7");
    EXPECT_EQ(DialogsSeen()[1].preset, "j");
    EXPECT_FALSE(RunState.SingleStep);
    EXPECT_NE(RunState.Stage, TStage::Aborted);
    EXPECT_DOUBLE_EQ(Eccentricity, 0.3);

    Tick("s");
    EXPECT_TRUE(Exists("orbiskop02.gif")) << "snapshot numbers go on across Esc";
}

TEST_F(RunControl, EscTakenWhileInactiveStartsOnceTheWindowIsBack)
{
    TestSupport::FirstStart({"0.5", "n"});
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));

    TestSupport::AnswerDialogs({"0.6", "n"});
    Tick("\x1b");
    EXPECT_EQ(RunState.Stage, TStage::Aborted);
    // While the start is pending, a tick makes no step and asks nothing, whatever key is waiting.
    EXPECT_EQ(Tick("x"), 0);
    EXPECT_TRUE(DialogsSeen().empty());

    FensterGraf::ActivateMainWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(FensterGraf::Grundfenster));
    // The queue is emptied so that the x typed in the meantime plays no part in the restart.
    KeyQueue.clear();
    Tick();
    EXPECT_EQ(StepCount, 1) << "the new scene and its first step";
    EXPECT_NE(RunState.Stage, TStage::Aborted);
    EXPECT_EQ(DialogsSeen().size(), 2u);
    EXPECT_DOUBLE_EQ(Eccentricity, 0.6);
}

TEST_F(RunControl, CommandLineArgumentReplacesTheFirstQuestion)
{
    // This second start replaces the one from SetUp, which had no arguments. The argument also
    // holds after Esc, where again only the comparison is asked.
    TestSupport::StartProgram({"0.25"});
    TestSupport::FirstStart({"j"});
    ASSERT_EQ(DialogsSeen().size(), 1u);
    EXPECT_EQ(DialogsSeen()[0].prompt, ComparePrompt);
    EXPECT_DOUBLE_EQ(Eccentricity, 0.25);

    TestSupport::AnswerDialogs({"n"});
    Tick("\x1b");
    ASSERT_EQ(DialogsSeen().size(), 1u);
    EXPECT_EQ(DialogsSeen()[0].prompt, ComparePrompt);
    EXPECT_EQ(DialogsSeen()[0].preset, "j");
}

TEST(SnapshotName, TwoDigitsThenThree)
{
    // This test has no fixture and starts no program, so it sets the global base name itself.
    BaseName = "orbiskop";
    struct Case {
        int number;
        const char* name;
    } const cases[] = {{1, "orbiskop01.gif"}, {9, "orbiskop09.gif"}, {10, "orbiskop10.gif"},
                       {99, "orbiskop99.gif"}, {100, "orbiskop100.gif"}, {1000, "orbiskop1000.gif"}};
    for (const Case& c : cases)
        EXPECT_EQ(SnapshotName(c.number), c.name);
}

TEST_F(RunControl, FailedSnapshotShowsAMessageAndTheRunGoesOn)
{
    TestSupport::FirstStart({"0.5", "n"});
    // A folder under the snapshot's name makes writing the file fail.
    ASSERT_TRUE(QDir(QString::fromStdString(workDir)).mkdir("orbiskop01.gif"));
    FensterGraf::TickProcedure = ProgramTick;
    StepDelay = 1;
    KeyQueue = "s";
    TestSupport::ProcessEventsUntil([] { return StepCount > 3; });
    FensterGraf::TickProcedure = FensterGraf::EmptyProcedure;

    // A failed snapshot uses up its number too, which is why the next one below is number 2.
    EXPECT_EQ(SnapshotCount, 1);
    EXPECT_GT(StepCount, 3) << "the animation goes on behind the message";
    QMessageBox* box = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* candidate = qobject_cast<QMessageBox*>(widget); candidate && candidate->isVisible())
            box = candidate;
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->text().contains("orbiskop01.gif")) << box->text().toStdString();
    delete box;

    KeyQueue = "s";
    ProgramTick();
    EXPECT_TRUE(Exists("orbiskop02.gif"));
}

// A snapshot's name that is a pipe, or a link: the pipe is refused in the box and stays a
// pipe (the program does not hang on it); the link stays and the file it names is replaced.
TEST_F(RunControl, SnapshotOverAPipeIsRefusedAndThroughALinkKeepsTheLink)
{
    TestSupport::FirstStart({"0.5", "n"});
    const std::string pipe = workDir + "/orbiskop01.gif";
    // Nobody reads from the pipe, so a plain blocking open for writing would hang here.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    ASSERT_TRUE(QDir(QString::fromStdString(workDir)).mkdir("bilder"));
    QFile earlier(QString::fromStdString(workDir) + "/bilder/bahn.gif");
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    ASSERT_EQ(earlier.write("an earlier picture"), 18);
    earlier.close();
    // The link's target is relative and is resolved from the folder that holds the link.
    ASSERT_TRUE(QFile::link("bilder/bahn.gif", QString::fromStdString(workDir) + "/orbiskop02.gif"));

    FensterGraf::TickProcedure = ProgramTick;
    StepDelay = 1;
    KeyQueue = "s";
    TestSupport::ProcessEvents(100);
    FensterGraf::TickProcedure = FensterGraf::EmptyProcedure;
    QMessageBox* box = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* candidate = qobject_cast<QMessageBox*>(widget); candidate && candidate->isVisible())
            box = candidate;
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->text().contains("„orbiskop01.gif“ kann nicht geschrieben werden: der Name gehört "
                                     "einer benannten Pipe (FIFO), nicht einer Datei"))
        << box->text().toStdString();
    delete box;
    struct stat status {};
    // lstat looks at the name itself without following links, so it shows that the pipe was not
    // replaced.
    ASSERT_EQ(::lstat(pipe.c_str(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));

    KeyQueue = 's';
    ProgramTick();
    const QFileInfo link(QString::fromStdString(workDir) + "/orbiskop02.gif");
    EXPECT_TRUE(link.isSymLink());
    EXPECT_EQ(link.symLinkTarget(), QString::fromStdString(workDir) + "/bilder/bahn.gif");
    QFile replaced(link.symLinkTarget());
    ASSERT_TRUE(replaced.open(QIODevice::ReadOnly));
    EXPECT_TRUE(replaced.read(6).startsWith("GIF87a"));
    // QDir::System brings pipes into the listing. The exact list also proves that no temporary
    // file was left beside the pictures.
    EXPECT_EQ(QDir(QString::fromStdString(workDir))
                  .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System)
                  .join(' ')
                  .toStdString(),
              "bilder orbiskop01.gif orbiskop02.gif");
}

// Reading /proc/self/mem at its start, where nothing is mapped, fails with EIO, as a failing
// stick or share does: the info text is a link to it.
bool LinkInfoTextToAReadError()
{
    QFile probe("/proc/self/mem");
    if (!probe.open(QIODevice::ReadOnly) || probe.read(16).size() > 0)
        return false;
    return QFile::link("/proc/self/mem", "orbiskop.txt");
}

// Closes every message box that comes up modal, with the key a user presses (or, for
// Qt::Key_unknown, as the window system's close does), and notes its text.
struct TBoxCloser {
    std::vector<std::string> Texts;
    QTimer Poller;
    explicit TBoxCloser(Qt::Key key)
    {
        Poller.setInterval(2);
        // The lambda holds this, so a TBoxCloser must stay where it was built. Its timer fires
        // even while a modal box holds up the caller, because the box runs an event loop. A box
        // that outlived its key would be noted again at the next poll and spoil the count.
        QObject::connect(&Poller, &QTimer::timeout, [this, key] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); box && box->isVisible()) {
                Texts.push_back(box->text().toStdString());
                if (key == Qt::Key_unknown)
                    box->close();
                else
                    QTest::keyClick(box, key);
            }
        });
        Poller.start();
    }
};

TEST_F(RunControl, AnInfoTextThatCannotBeReadIsReportedOnceAndTheQuestionsCome)
{
    // This first call only probes whether the system gives the read error. QFile::link does not
    // overwrite, so the call in the loop needs the fresh folder of the new start.
    if (!LinkInfoTextToAReadError())
        GTEST_SKIP() << "no read error to be had from /proc/self/mem here";
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape, Qt::Key_unknown}) {
        SCOPED_TRACE(key == Qt::Key_Return ? "closed with Enter" : key == Qt::Key_Escape ? "closed with Esc" : "closed");
        TestSupport::StartProgram();
        ASSERT_TRUE(LinkInfoTextToAReadError());
        // The closer must exist before FirstStart, which would otherwise wait at the box with
        // nobody to close it.
        TBoxCloser closer(key);
        TestSupport::FirstStart({"0.5", "n"});
        EXPECT_TRUE(RunState.Started()) << "the run did not go on without the text";
        EXPECT_EQ(DialogsSeen().size(), 2u);
        ASSERT_EQ(closer.Texts.size(), 1u);
        EXPECT_NE(closer.Texts[0].find("orbiskop.txt"), std::string::npos) << closer.Texts[0];
        EXPECT_NE(closer.Texts[0].find("gelesen"), std::string::npos) << closer.Texts[0];

        // Further ticks and a new input after Esc read it again, without a second box.
        for (int i = 0; i < 5; ++i)
            Tick();
        TestSupport::AnswerDialogs({"0.5", "n"});
        KeyQueue = "\x1b";
        ProgramTick();
        EXPECT_NE(RunState.Stage, TStage::Aborted);
        EXPECT_EQ(closer.Texts.size(), 1u) << "the error came back";
    }
}

TEST_F(RunControl, InfoTextIsListedAtTheTopInEitherEncoding)
{
    // Both texts must give the same picture despite different line ends and a missing last one.
    // The Windows-1252 literal is split because c and b are hex digits and would be read as part
    // of the escape before them.
    struct Case {
        const char* name;
        std::string bytes;
    } const cases[] = {
        {"UTF-8", "Aufgabe: Beobachte die Fläche\nÜbung 2\n"},
        {"Windows-1252", "Aufgabe: Beobachte die Fl\xe4" "che\r\n\xdc" "bung 2"},
    };
    QImage first;
    for (const Case& c : cases) {
        TestSupport::StartProgram();
        QFile file("orbiskop.txt");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(c.bytes.data(), static_cast<qint64>(c.bytes.size())), static_cast<qint64>(c.bytes.size()));
        file.close();
        Orbiskop::FirstInit();
        Orbiskop::ShowInfoText();
        const QImage top = CanvasImage::View(FensterGraf::Canvas->Image).copy(0, 0, 1024, 60);
        // Colour 15 is the empty background; fewer such pixels than the 60 rows hold means that
        // something was drawn.
        EXPECT_LT(TestSupport::CountPixels(15, 0, 59), 1024 * 60) << c.name << ": nothing drawn";
        if (first.isNull())
            first = top;
        else
            EXPECT_EQ(top, first) << c.name << " shows other text than UTF-8";
    }
}

} // namespace

namespace {

TEST_F(RunControl, InfoTextWithLongLinesAndBinaryJunkIsListedWithoutHarm)
{
    std::string bytes(100000, 'x');
    bytes += "\n";
    // The factor is odd, so any 256 consecutive values of i give each byte value once, in
    // scattered order: 0, 239, 222 and so on. The 4096 bytes hold each value 16 times.
    for (int i = 0; i < 4096; ++i)
        bytes.push_back(static_cast<char>((i * 7919) & 0xFF));  // every byte value, NUL included
    QFile file("orbiskop.txt");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes.data(), static_cast<qint64>(bytes.size())), static_cast<qint64>(bytes.size()));
    file.close();

    FirstInit();
    ShowInfoText();
    EXPECT_LT(TestSupport::CountPixels(15, 0, 40), 1024 * 41) << "nothing was listed";
    TestSupport::FirstStart({"0.5", "n"});
    EXPECT_TRUE(Orbiskop::RunState.Started());
}

} // namespace
