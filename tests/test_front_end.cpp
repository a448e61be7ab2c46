// The program behind the front end's interface alone, without Qt: a front end of the test's
// own answers the questions, measures and draws text, hands over the info text and records
// what the program asks of it. So the whole run (start, questions, steps, keys, snapshot,
// notices, an error in a tick) is seen to need nothing but the slots, as a web page gives them.
#include "PlainLibrary.h"

#include "graphics/FensterGraf.h"
#include "graphics/KeyQueue.h"
#include "graphics/Palette.h"
#include "graphics/TextOutput.h"
#include "platform/Canvas.h"
#include "platform/CanvasText.h"
#include "platform/FrontEnd.h"
#include "platform/RunTime.h"
#include "platform/Win1252.h"
#include "program/Orbiskop.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>
#include <unistd.h>

namespace {

using FrontEnd::Current;

// What the program asked of the front end.
struct TRecord {
    std::vector<std::string> Questions;  // prompts, Windows-1252
    std::vector<std::string> Answers;    // to the questions in their order, Windows-1252
    std::vector<std::string> Notices;    // UTF-8, "timed:" or "held:" before each
    std::vector<std::string> Errors;     // UTF-8
    std::vector<std::string> Drawn;      // texts drawn on the canvas, Windows-1252
    std::vector<std::string> Written;    // files written whole
    std::string InfoText;                // the info text's bytes, handed over in pieces of 3
    int Shown = 0, Sleeps = 0, Activations = 0;
    bool Active = true;
} Record;

std::string Ask(const std::string& prompt, const std::string& preset)
{
    // The n-th question gets the n-th answer; past the last, the preset.
    const std::size_t asked = Record.Questions.size();
    Record.Questions.push_back(prompt);
    return asked < Record.Answers.size() ? Record.Answers[asked] : preset;
}

// A font of fixed cells: 7 pixels a character, 12 high, the baseline 9 below the top.
FrontEnd::TTextSize Measure(const Platform::TFont&, const std::string& text)
{
    return {7 * static_cast<int>(text.size()), 12, 9};
}

// Each text is drawn as one pixel of the font color at the top-left of its cell.
void Draw(Platform::TCanvas& canvas, int x, int y, const Platform::TRect& cell, const std::string& text)
{
    Record.Drawn.push_back(text);
    if (cell.Contains(x, y))
        canvas.Image.Row(y)[x] = Platform::ToPixel(canvas.Font.Color);
}

bool ReadInfo(const std::string& path, FrontEnd::TTakeBytes take, void* reader)
{
    if (path != "orbiskop.txt" || Record.InfoText.empty())
        return false;
    for (std::size_t at = 0; at < Record.InfoText.size(); at += 3)
        if (!take(reader, std::string_view(Record.InfoText).substr(at, 3)))
            break;
    return true;
}

class FrontEndTest : public testing::Test {
protected:
    void SetUp() override
    {
        Record = {};
        Current = FrontEnd::Defaults();
        Current.Ask = Ask;
        Current.MeasureText = Measure;
        Current.DrawText = Draw;
        Current.ReadInfoText = ReadInfo;
        Current.ShowTouched = [](bool) { ++Record.Shown; };
        Current.SleepUntilKey = [] { ++Record.Sleeps; };
        Current.WindowActive = [] { return Record.Active; };
        Current.ActivateWindow = [] { ++Record.Activations; };
        Current.ShowNotice = [](const std::string& text, bool timed) {
            Record.Notices.push_back((timed ? "timed:" : "held:") + text);
        };
        Current.ShowError = [](const std::string& text, bool) { Record.Errors.push_back(text); };
        Current.FileWritten = [](const std::string& path) { Record.Written.push_back(path); };

        char folder[] = "/tmp/orbiskop-front-end-XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        workDir = folder;
        ASSERT_EQ(chdir(folder), 0);
        static char program[] = "/usr/bin/orbiskop";
        char* parameters[] = {program};
        RunTime::SetParameters(1, parameters);
        TestSupport::StartCanvas(640, 480);
        Orbiskop::SetDefaults();
        Orbiskop::InitScreen();
        Orbiskop::StepWaits = false;
        FensterGraf::StartProcedure = Orbiskop::ProgramStart;
        FensterGraf::TickProcedure = Orbiskop::ProgramTick;
    }
    void TearDown() override
    {
        Current = FrontEnd::Defaults();
        FensterGraf::SetDefaults();
        if (chdir("/") != 0)
            ADD_FAILURE() << "could not leave the test folder";
        std::filesystem::remove_all(workDir);
    }

    std::string workDir;
};

TEST_F(FrontEndTest, TheDefaultsStandInForAMissingWindowSystem)
{
    const FrontEnd::TFrontEnd none = FrontEnd::Defaults();
    EXPECT_EQ(none.Ask("Frage", "0.5"), "0.5") << "a question takes its preset";
    EXPECT_TRUE(none.WindowActive());
    EXPECT_EQ(none.WindowSize().Width, -1);
    EXPECT_EQ(none.MeasureText(Platform::TFont{}, "Text").Width, 0);
    EXPECT_FALSE(none.ReadInfoText(workDir + "/fehlt.txt", nullptr, nullptr));
}

TEST_F(FrontEndTest, AWholeRunGoesThroughTheSlots)
{
    // The file is there, as the library's probe wants it; its bytes come from the front end.
    std::FILE* file = std::fopen("orbiskop.txt", "w");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    Record.InfoText = "Aufgabe 1\nAufgabe 2\n";
    Record.Active = false;
    FensterGraf::Tick();
    EXPECT_TRUE(Record.Questions.empty()) << "no start while the window is not active";

    Record.Active = true;
    Record.Answers = {"0,7", "j"};
    FensterGraf::Tick();
    ASSERT_EQ(Record.Questions.size(), 2u);
    EXPECT_EQ(Record.Questions[0], Win1252::FromUtf8(" Exzentrizität der Ellipse (0<=ex<1!) = "));
    EXPECT_EQ(Record.Questions[1], Win1252::FromUtf8("Soll mit kreisförmiger Bahn verglichen werden (j/n) ?"));
    EXPECT_EQ(Record.Activations, 2) << "the window is asked back after each question";
    ASSERT_GE(Record.Drawn.size(), 2u);
    EXPECT_EQ(Record.Drawn[0], "Aufgabe 1") << "the info text, read in pieces, is listed";
    EXPECT_EQ(Record.Drawn[1], "Aufgabe 2");
    EXPECT_EQ(Orbiskop::RunState.Stage, Orbiskop::TStage::Running);
    EXPECT_DOUBLE_EQ(Orbiskop::Eccentricity, 0.7);
    EXPECT_TRUE(Orbiskop::CompareCircle);
    EXPECT_EQ(Orbiskop::StepCount, 1) << "the first start steps in its own tick";
    EXPECT_EQ(Record.Shown, 2) << "every tick hands what it drew to the screen";

    char snapshot = 's';
    FensterGraf::OnKeyPressed(snapshot);
    FensterGraf::Tick();
    ASSERT_EQ(Record.Written, std::vector<std::string>{"orbiskop01.gif"});
    EXPECT_TRUE(std::filesystem::is_regular_file(workDir + "/orbiskop01.gif"));
    EXPECT_EQ(Record.Notices.back(), "timed:Bild gespeichert: " + workDir + "/orbiskop01.gif");

    char pause = 'p';
    FensterGraf::OnKeyPressed(pause);
    FensterGraf::Tick();
    EXPECT_EQ(Record.Notices.back(), "held:Pause – weiter mit einer beliebigen Taste");
    const std::int32_t steps = Orbiskop::StepCount;
    FensterGraf::Tick();
    EXPECT_EQ(Orbiskop::StepCount, steps) << "paused";
    EXPECT_EQ(Record.Sleeps, 1) << "a paused run lets the ticks sleep until a key";
}

TEST_F(FrontEndTest, AnErrorLeavingATickIsShownAndTheTicksGoOn)
{
    FensterGraf::TickProcedure = [] { throw std::runtime_error("Fehler im Schritt"); };
    FensterGraf::Tick();
    FensterGraf::Tick();
    EXPECT_EQ(Record.Errors, (std::vector<std::string>{"Fehler im Schritt", "Fehler im Schritt"}));
    EXPECT_EQ(Record.Shown, 2) << "what the tick drew before the error still goes to the screen";
}

TEST_F(FrontEndTest, TextCellsAreBackedAndClippedByTheLibraryAndDrawnByTheFrontEnd)
{
    Platform::TCanvas& canvas = *FensterGraf::Canvas;
    std::vector<Platform::TRect> reported;
    static std::vector<Platform::TRect>* cells = nullptr;
    cells = &reported;
    canvas.Changed = [](const Platform::TRect& rect) { cells->push_back(rect); };
    canvas.Brush = {0x0000FF, Platform::bsSolid};
    canvas.Font.Color = 0x00FF00;
    Platform::TextOut(canvas, 630, 470, "abc");  // 21 x 12, reaching past the right and bottom
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0], (Platform::TRect{630, 470, 639, 479})) << "the cell, within the image";
    EXPECT_EQ(Platform::GetPixel(canvas, 639, 479), 0x0000FFu) << "the background in the brush color";
    EXPECT_EQ(Platform::GetPixel(canvas, 630, 470), 0x00FF00u) << "the front end's glyph";
    EXPECT_EQ(Platform::GetPixel(canvas, 629, 470), 0xFFFFFFu) << "nothing outside the cell";

    reported.clear();
    Platform::TextOut(canvas, 640, 0, "abc");
    Platform::TextOut(canvas, -21, 0, "abc");
    canvas.Changed = nullptr;
    EXPECT_TRUE(reported.empty()) << "a cell wholly off the image draws nothing";
    EXPECT_EQ(Record.Drawn.size(), 1u);
}

} // namespace
