// The run control: the start (input, set-up), the ticks that take one command key and make one
// step, and the snapshots.
#pragma once

#include <cstdint>
#include <string>

namespace Orbiskop {

constexpr std::int32_t MaxStepDelay = 4096;  // [milliseconds]

// The start values of the answers and the speed: the dialog's presets until the first
// answer, and again after every first initialisation.
inline constexpr char StartEccentricityText[] = "0.5";
constexpr char StartCompareAnswer = 'n';
constexpr std::int32_t StartStepDelay = 16;  // [milliseconds]

// Where the run is. The stages come in this order, but for Esc, which takes a running run
// to Aborted until its new input completes.
enum class TStage : std::uint8_t {
    Fresh,        // nothing done yet: the first start initialises first
    Initialised,  // initialised, but the first start has not completed
    Running,      // started: every tick takes a key and makes a step
    Aborted,      // started, Esc taken: the new input is due, no key is read, no step made
};
struct TRunState {
    TStage Stage = TStage::Fresh;
    bool Paused = false;       // no step until a key, which only ends the pause
    bool SingleStep = false;   // one step per key
    bool InsideStart = false;  // a start's dialog is open: the start is never entered again

    bool Started() const { return Stage == TStage::Running || Stage == TStage::Aborted; }
};
// Set and read by the run control only; the window's ticks and the run without a screen
// go through ProgramStart, StartWith and ProgramTick.
extern TRunState RunState;

extern std::string BaseName;
extern char CompareAnswer;
extern std::int32_t SnapshotCount;

// The answers of a start, as they are typed into the dialog.
struct TStartAnswers {
    std::string EccentricityText;  // a decimal comma counts as a point; Windows-1252
    char CompareAnswer = StartCompareAnswer;
};

// The eccentricities the model is defined for: finite, -1 < e < 1.
bool EccentricityAllowed(double e);

// The library's start of the program: font "Courier" 10, not bold, and a cleared screen.
void InitScreen();
void FirstInit();
void ShowInfoText();
// The window's start: does nothing while the main window is not active or a start's dialog
// is open; asks the questions in the dialog (the eccentricity comes from the command line
// when one is given there).
void ProgramStart();
// The same start with the given answers, which must be valid, asking nothing and listing no
// info text: the run without a screen.
void StartWith(const TStartAnswers& answers);
void ProgramTick();
void SaveSnapshot();
std::string SnapshotName(std::int32_t number);
// The number of a snapshot's file name as SnapshotName writes it, or 0 for any other name.
std::int32_t SnapshotNumber(const std::string& name);

// Sets the module state of the program to its start values (RunState fresh, StepWaits
// true, ...).
void SetDefaults();

} // namespace Orbiskop
