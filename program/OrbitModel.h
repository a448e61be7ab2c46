// The orbit model: the state of the planet on its Kepler ellipse, one step of 1/400
// revolution at a time, and the comparison body's place.
#pragma once

#include <cstdint>

namespace Orbiskop {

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

} // namespace Orbiskop
