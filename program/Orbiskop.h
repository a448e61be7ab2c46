// The program proper: the orbit model (state of the planet on its Kepler ellipse, one step
// of 1/400 revolution at a time), the orbit scene that draws it, and the run control that
// asks for input, works off the command keys and writes the snapshots.
#pragma once

#include <cstdint>
#include <string>

namespace Orbiskop {

// --- orbit model ---
constexpr double SemiMajorAxis = 1.0;          // a [world units]
constexpr double PhaseIncrement = 0.0025;      // [revolutions per step]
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

// The two fills of the swept areas, sector by sector in turn: pale, so that the exclusive-or
// figures over them stay nearly as dark as over white (their colors change by the fill's
// distance from white, bit by bit).
constexpr std::uint32_t AreaColors[2] = {0xC2F2FF, 0xFFE4CC};  // TColor $BBGGRR

void SetupScene();
void OrbitStep();

// --- run control ---
constexpr std::int32_t MaxStepDelay = 4096;  // [milliseconds]

extern std::string BaseName;
extern bool Initialised;
extern bool Aborted;
extern bool Paused;
extern bool SingleStep;
extern char CompareAnswer;
extern std::int32_t SnapshotCount;

// The eccentricities the model is defined for: finite, -1 < e < 1.
bool EccentricityAllowed(double e);

// The library's start of the program: font "Courier" 10, not bold, and a cleared screen.
void InitScreen();
void FirstInit();
void ShowInfoText();
void ProgramStart();
void ProgramTick();
void SaveSnapshot();
std::string SnapshotName(std::int32_t number);

// Sets the module state of the program to its start values (Initialised false, StepWaits
// true, ...).
void SetDefaults();

} // namespace Orbiskop
