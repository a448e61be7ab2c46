// The program proper: the orbit model (state of the planet on its Kepler ellipse, one step
// of 1/400 revolution at a time), the orbit scene that draws it, and the run control that
// asks for input, works off the command keys and writes the snapshots.
#pragma once

#include <cstdint>
#include <string>

namespace Orbiskop {

// --- orbit model ---
constexpr double SemiMajorAxis = 1.0;          // a [world units]
constexpr int StepsPerRevolution = 400;
constexpr double PhaseIncrement = 1.0 / StepsPerRevolution;  // [revolutions per step]
constexpr int SolveIterationLimit = 1000;
constexpr double SolveTolerance = 0.00017453292519943296;  // one hundredth of a degree [radians]
constexpr double ComparisonSearchStep = 0.001;              // [world units]

extern double Eccentricity;      // e
extern double SemiLatusRectum;   // p [world units]
extern double Phase;             // t [revolutions from a perihelion passage]
extern double MeanAnomaly;       // M [radians]
extern double EccentricAnomaly;  // E [radians]
extern double TrueAnomaly;       // nu [radians], within (-pi, pi) after a step
extern double Radius;            // r [world units]
extern double SunWorldX, SunWorldY;      // [world units]
extern int SunPixelX, SunPixelY;         // [pixels]
extern int PlanetPixelX, PlanetPixelY;   // [pixels]
extern std::int32_t StepCount;           // steps since the last set-up

struct TPixel {
    int X = 0, Y = 0;
};

double AnomalyResidual(const double& x);  // e sin x + M - x
double AnomalySlope(const double& x);     // e cos x - 1
void ResetOrbit();
void AdvanceOrbit();
TPixel FindComparisonBody();

// --- orbit scene ---
extern int RightX, BottomY;          // last pixel column and row of the drawing area
extern std::string EccentricityText; // as typed, comma included; Windows-1252
extern bool CompareCircle;
extern std::int32_t StepDelay;       // [milliseconds] of waiting after each step
extern bool StepWaits;               // false off screen: steps follow each other at once
extern bool ShowAreas;               // the areas swept by the radius vector are filled
extern bool ShowKeyLine;             // the line of command keys; false off screen: no keys to press
extern bool ShowVelocity;            // the velocity arrow moves with the planet

// The two fills of the swept areas, sector by sector in turn: pale, so that the exclusive-or
// figures over them stay nearly as dark as over white (their colors change by the fill's
// distance from white, bit by bit).
constexpr std::uint32_t AreaColors[2] = {0xC2F2FF, 0xFFE4CC};  // TColor $BBGGRR

// The velocity arrow at the fastest point of the orbit (the perihelion) is this share of the
// picture's height; everywhere else it is shorter by the ratio of the speeds.
constexpr double LongestArrowShare = 1.0 / 8.0;

void SetupScene();
void OrbitStep();
// The moving figures at their present places in exclusive-or mode: the planet, the radius
// vector and, when shown, the velocity arrow. A second call erases them.
void ToggleMovingFigures();
// The velocity arrow alone, in exclusive-or mode, where the last step or set-up put it; nothing
// when it is not shown.
void ToggleVelocityArrow();
// The velocity arrow's length at the planet's present place [pixels]: proportional to the
// speed, LongestArrowShare of the picture's height at the perihelion.
double ArrowLength();

// --- run control ---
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
