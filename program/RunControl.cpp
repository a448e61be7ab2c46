// The run: first initialisation, the info text, the two questions, and on every tick at most
// one command key followed by one orbit step. Snapshots are numbered per program run. The
// command keys answer with a notice over the picture (what was saved, pause, speed). Info
// text and snapshots are those of the run's folder.
#include "program/RunControl.h"

#include "program/OrbitScene.h"

#include "base/Translation.h"
#include "graphics/Drawing.h"
#include "graphics/FensterGraf.h"
#include "graphics/KeyQueue.h"
#include "graphics/Palette.h"
#include "graphics/Snapshot.h"
#include "graphics/TextOutput.h"
#include "graphics/ValueInput.h"
#include "platform/FrontEnd.h"
#include "platform/RunTime.h"
#include "platform/Win1252.h"
#include "program/Bodies.h"
#include "program/Folder.h"
#include "program/InfoText.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

namespace Orbiskop {

TRunState RunState;
std::string BaseName;
char CompareAnswer = StartCompareAnswer;
std::int32_t SnapshotCount = 0;

namespace {

using Translation::Fill;
using Translation::Tr;

enum CommandKey : int {
    KeyPause = 'p',
    KeySingleStep = 'e',
    KeySnapshot = 's',
    KeyNewInput = FensterGraf::KeyEscape,
    KeySlower = FensterGraf::KeyLeft,
    KeyFaster = FensterGraf::KeyRight,
};

bool InfoTextErrorShown = false;  // the info text's read error was reported in this run

const std::string& EccentricityPrompt()
{
    static const std::string text =
        Win1252::FromUtf8(Tr("RunControl", " Exzentrizität der Ellipse (0<=ex<1!) = "));
    return text;
}

const std::string& ComparePrompt()
{
    static const std::string text =
        Win1252::FromUtf8(Tr("RunControl", "Soll mit kreisförmiger Bahn verglichen werden (j/n) ?"));
    return text;
}

// The answers to the comparison question that mean yes (Windows-1252 letters).
const std::string& YesLetters()
{
    //: The letters that answer the comparison question with yes; j stays, a German habit.
    static const std::string letters = Win1252::FromUtf8(Tr("RunControl", "jJ"));
    return letters;
}

// A notice of the program's own text (Windows-1252).
void Notice(const std::string& text, bool timed = true)
{
    FrontEnd::Current.ShowNotice(Win1252::ToUtf8(text), timed);
}

void ShowSingleStepNotice()
{
    static const std::string on = Win1252::FromUtf8(Tr("RunControl", "Einzelschritt ein – jede Taste ein Schritt"));
    static const std::string off = Win1252::FromUtf8(Tr("RunControl", "Einzelschritt aus"));
    Notice(RunState.SingleStep ? on : off);
}

void ShowStepDelayNotice()
{
    Notice(Win1252::FromUtf8(Fill(Tr("RunControl", "Wartezeit je Schritt: %1 ms"), {std::to_string(StepDelay)})));
}

} // namespace

bool EccentricityAllowed(double e)
{
    return std::isfinite(e) && e > -1.0 && e < 1.0;
}

void SetDefaults()
{
    Folder::SetDefaults();
    RunState = {};
    BaseName.clear();
    CompareAnswer = StartCompareAnswer;
    SnapshotCount = 0;
    InfoTextErrorShown = false;
    EccentricityText = StartEccentricityText;
    CompareCircle = false;
    StepDelay = StartStepDelay;
    StepWaits = true;
    ShowAreas = false;
    ShowKeyLine = true;
    ShowVelocity = false;
    RightX = 0;
    BottomY = 0;
}

void InitScreen()
{
    Kern2Graf::InitGraphics("Courier", 10, 0);
}

void FirstInit()
{
    BaseName = FensterGraf::ProgramNameFromPath(RunTime::ParamStr(0));
    KernGraf::InitPalette();
    RightX = KernGraf::MaxX();
    BottomY = KernGraf::MaxY();
    EccentricityText = StartEccentricityText;
    CompareAnswer = StartCompareAnswer;
    if (RunState.Stage == TStage::Fresh)
        RunState.Stage = TStage::Initialised;
    SnapshotCount = 0;
    StepDelay = StartStepDelay;
}

void ShowInfoText()
{
    const std::string name = BaseName + ".txt";
    // In a folder of the run's own the reader's check alone decides (a folder that is not
    // made yet holds no file): its path may hold characters beyond Windows-1252.
    if (Folder::Path.empty() && !Kern2Graf::FileReadable(name))
        return;
    // Only what the screen can show is read: any file, and the question comes at once.
    const InfoText::TLimits limits = InfoText::ScreenLimits(
        FensterGraf::ScreenWidth, FensterGraf::ScreenHeight, Kern2Graf::CharWidth, Kern2Graf::CharHeight);
    std::vector<std::string> lines;
    try {
        if (!InfoText::ReadLines(Folder::FilePath(name), limits, lines))
            return;
    } catch (const RunTime::EInOutError& error) {
        // A file that cannot be read (a failing stick or share) is reported once in a program
        // run, and the questions come without it; a later start tries it again, silently.
        if (!InfoTextErrorShown) {
            InfoTextErrorShown = true;
            FrontEnd::Current.ShowError(error.what(), true);
        }
        return;
    }
    Kern2Graf::SetTextCursor(0, Kern2Graf::CharHeight);
    for (const std::string& line : lines)
        Kern2Graf::WriteLine(line);
}

namespace {

// The start after its guard: the first initialisation, a cleared screen, the answers (asked
// in the dialog with the info text listed above it, or given), the scene, and the run
// running with neither pause nor single steps.
void Start(const TStartAnswers* given)
{
    if (RunState.Stage == TStage::Fresh)
        FirstInit();
    KernGraf::ClearScreen();

    // A body's name stands for its eccentricity, wherever the eccentricity comes from.
    if (given) {
        EccentricityText = given->EccentricityText;
        Bodies::ReadEccentricity(EccentricityText, Eccentricity);
        CompareAnswer = given->CompareAnswer;
    } else {
        ShowInfoText();
        if (RunTime::ParamCount() == 0) {
            ModulGraf::ReadReal(EccentricityPrompt(), EccentricityText, Eccentricity, EccentricityAllowed,
                                Bodies::ReadEccentricity);
        } else {
            // The argument was checked before the window opened; it reads as the dialog's answer.
            Bodies::ReadEccentricity(RunTime::ParamStr(1), Eccentricity);
        }
        ModulGraf::ReadChar(ComparePrompt(), CompareAnswer);
    }
    CompareCircle = CompareAnswer != '\0' && YesLetters().find(CompareAnswer) != std::string::npos;
    SetupScene();

    RunState.SingleStep = false;
    RunState.Stage = TStage::Running;
    RunState.Paused = false;
}

} // namespace

void ProgramStart()
{
    if (RunState.InsideStart || !FrontEnd::Current.WindowActive())
        return;
    RunState.InsideStart = true;
    struct LeaveStart {
        ~LeaveStart() { RunState.InsideStart = false; }
    } leave;
    Start(nullptr);
}

void StartWith(const TStartAnswers& answers)
{
    Start(&answers);
}

void ProgramTick()
{
    // The first start, and a new input that could not begin (the window was not active when
    // Esc was taken), is begun again on every tick until it completes.
    if (RunState.Stage != TStage::Running)
        FensterGraf::StartProcedure();
    if (RunState.Stage != TStage::Running)
        return;

    if (RunState.Paused && FensterGraf::KeyPressed()) {
        RunState.Paused = false;
        FrontEnd::Current.HideNotice();
        FensterGraf::ReadKey();
    }
    // Nothing can happen before the next key: the timer may sleep until then.
    if (RunState.Paused || (RunState.SingleStep && !FensterGraf::KeyPressed())) {
        FrontEnd::Current.SleepUntilKey();
        return;
    }

    switch (FensterGraf::ReadKey()) {
    case KeyPause:
        RunState.Paused = true;
        Notice(Win1252::FromUtf8(Tr("RunControl", "Pause – weiter mit einer beliebigen Taste")), false);
        break;
    case KeySingleStep:
        RunState.SingleStep = !RunState.SingleStep;
        ShowSingleStepNotice();
        break;
    case KeySnapshot:
        SaveSnapshot();
        break;
    case KeyNewInput:
        FrontEnd::Current.HideNotice();
        RunState.Stage = TStage::Aborted;
        FensterGraf::StartProcedure();
        break;
    case KeySlower:
        StepDelay = StepDelay <= MaxStepDelay / 2 ? StepDelay * 2 : MaxStepDelay;
        ShowStepDelayNotice();
        break;
    case KeyFaster:
        if (StepDelay >= 2)
            StepDelay /= 2;
        ShowStepDelayNotice();
        break;
    default:
        break;
    }
    OrbitStep();
}

std::string SnapshotName(std::int32_t number)
{
    const std::string digits = std::to_string(number);
    return BaseName + (number < 10 ? "0" + digits : digits) + ".gif";
}

std::int32_t SnapshotNumber(const std::string& name)
{
    const std::string suffix = ".gif";
    if (name.size() <= BaseName.size() + suffix.size() || name.compare(0, BaseName.size(), BaseName) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return 0;
    const std::string digits = name.substr(BaseName.size(), name.size() - BaseName.size() - suffix.size());
    if (digits.size() > 10 || digits.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    const long long number = std::stoll(digits);
    // Only the names the program writes itself: 07, 100, not 7, 007 or 0100.
    if (number > INT32_MAX || SnapshotName(static_cast<std::int32_t>(number)) != name)
        return 0;
    return static_cast<std::int32_t>(number);
}

void SaveSnapshot()
{
    // A folder of the run's own outlives the run: there the numbers go on after the highest
    // snapshot already in it, so that no snapshot of an earlier lesson is replaced (a folder
    // or link of such a name counts too: it is in the way). Looked at anew for every snapshot,
    // as another run may write there meanwhile.
    const auto after = [](std::int32_t number) { return number < INT32_MAX ? number + 1 : number; };
    std::int32_t highest = SnapshotCount;
    if (!Folder::Path.empty())
        for (const std::string& name : Folder::Names(SnapshotName(after(SnapshotCount))))
            highest = std::max(highest, SnapshotNumber(name));
    SnapshotCount = after(highest);
    const std::string name = SnapshotName(SnapshotCount);
    static const std::string saved = Win1252::FromUtf8(Tr("RunControl", "Bild gespeichert: "));
    if (Folder::Path.empty()) {
        ModulGraf::SaveScreenGif(name, 0, 0, RightX, BottomY);
    } else {
        // The folder is made when the first snapshot goes there; a failure is the snapshot's.
        Folder::MakeFor(name);
        ModulGraf::SaveScreenGifAs(Folder::FilePath(name), 0, 0, RightX, BottomY);
    }
    // The notice names the file whole, wherever the program was started.
    FrontEnd::Current.ShowNotice(
        Win1252::ToUtf8(saved) + Win1252::ShownUtf8(Folder::AbsolutePath(Folder::FilePath(name))), true);
}

} // namespace Orbiskop
