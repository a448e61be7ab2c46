// The orbit model: the planet's state on its Kepler ellipse (semi-major axis 1, centre at
// the world origin, sun in the focus (e, 0)), its start state, the advance by 1/400 of a
// revolution, and the comparison body on the circle about the empty focus. Draws nothing;
// needs the world mapping to be set before ResetOrbit.
#include "program/OrbitModel.h"


#include "graphics/WorldCoordinates.h"
#include "program/Mathe.h"

#include <cmath>

namespace Orbiskop {

double Eccentricity = 0.0;
double SemiLatusRectum = 0.0;
double Phase = 0.0;
double MeanAnomaly = 0.0;
double EccentricAnomaly = 0.0;
double TrueAnomaly = 0.0;
double Radius = 0.0;
double SunWorldX = 0.0, SunWorldY = 0.0;
int SunPixelX = 0, SunPixelY = 0;
int PlanetPixelX = 0, PlanetPixelY = 0;
std::int32_t StepCount = 0;

namespace {

using Real = long double;  // the extended precision in which expressions are evaluated

constexpr Real Pi = 3.141592653589793238462643383279502884L;
constexpr Real A = SemiMajorAxis;

// StepCount counts on from StepCountWrap to StepCountRestart + 1 instead of
// StepCountWrap + 1. Both are whole revolutions and at least one, so the count keeps its
// position within the revolution and the rule "from one revolution on, every 20 steps" draws
// the sector lines on as before; the count itself never comes near the 32-bit limit.
constexpr std::int32_t StepCountWrap = 2'000'000'000;
constexpr std::int32_t StepCountRestart = StepsPerRevolution;
static_assert(StepCountWrap % StepsPerRevolution == 0 && StepCountRestart % StepsPerRevolution == 0);

// The phase is kept in [0.5, 1.5) revolutions: once it reaches 1.5 (an aphelion passage)
// whole revolutions are taken off it, and the same number of turns off the eccentric
// anomaly, the start value of the next solve. The mean anomaly follows from the phase. The
// positions repeat with every revolution, so nothing on the screen changes, while the
// phase keeps its full precision: growing without bound, its steps of 0.0025 would be
// rounded ever more coarsely and lost altogether after some 1e13 revolutions. What remains
// is the rounding of the additions themselves, about 2e-14 revolutions per revolution.
constexpr double PhaseLimit = 1.5;

void AdvanceStepCount()
{
    if (StepCount >= StepCountWrap)
        StepCount = StepCount - (StepCountWrap - StepCountRestart) + 1;
    else
        ++StepCount;
}

void ReduceByRevolutions()
{
    if (!(Phase >= PhaseLimit))
        return;
    const Real turns = std::floor(static_cast<Real>(Phase) - 0.5L);
    Phase = static_cast<double>(Phase - turns);
    EccentricAnomaly = static_cast<double>(EccentricAnomaly - 2 * Pi * turns);
}

// E - e sin E = M by Newton's method from the current E; where that stops short of the
// tolerance or runs off to a value that is not finite (which never passes the tolerance
// test), by bisection of the bracket |E - M| <= |e|, in which the root always lies.
void SolveAnomalyEquation()
{
    const double start = EccentricAnomaly;
    EccentricAnomaly =
        Mathe::NewtonSolve(AnomalyResidual, AnomalySlope, SolveIterationLimit, start, SolveTolerance);
    if (Mathe::NewtonConverged)
        return;
    const Real width = std::fabs(static_cast<Real>(Eccentricity));
    EccentricAnomaly = Mathe::BisectSolve(AnomalyResidual, static_cast<double>(MeanAnomaly - width),
                                          static_cast<double>(MeanAnomaly + width));
}

void PlacePlanet()
{
    PlanetPixelX = Kern2Graf::WorldToScreenX(
        static_cast<double>(Radius * std::cos(static_cast<Real>(TrueAnomaly)) + SunWorldX));
    PlanetPixelY = Kern2Graf::WorldToScreenY(
        static_cast<double>(Radius * std::sin(static_cast<Real>(TrueAnomaly)) + SunWorldY));
}

} // namespace

double AnomalyResidual(const double& x)
{
    return static_cast<double>(Eccentricity * std::sin(static_cast<Real>(x)) + MeanAnomaly - x);
}

double AnomalySlope(const double& x)
{
    return static_cast<double>(Eccentricity * std::cos(static_cast<Real>(x)) - 1.0L);
}

void ResetOrbit()
{
    const Real e = Eccentricity;
    SemiLatusRectum = static_cast<double>((1.0L - e * e) * A);
    SunWorldX = static_cast<double>(A * e);
    SunWorldY = 0.0;
    SunPixelX = Kern2Graf::WorldToScreenX(SunWorldX);
    SunPixelY = Kern2Graf::WorldToScreenY(SunWorldY);
    Phase = 0.5;
    MeanAnomaly = static_cast<double>(Pi);
    EccentricAnomaly = static_cast<double>(Pi);
    StepCount = 0;
    Radius = static_cast<double>((1.0L + e) * A);
    TrueAnomaly = static_cast<double>(Pi);
    PlacePlanet();
}

void AdvanceOrbit()
{
    Phase = static_cast<double>(Phase + static_cast<Real>(PhaseIncrement));
    AdvanceStepCount();
    ReduceByRevolutions();
    MeanAnomaly = static_cast<double>(2 * Pi * Phase);
    SolveAnomalyEquation();

    const Real e = Eccentricity;
    const Real half = static_cast<Real>(EccentricAnomaly) / 2;
    const Real tanHalf = std::sin(half) / std::cos(half);
    TrueAnomaly = static_cast<double>(2 * std::atan2(std::sqrt((1 + e) / (1 - e)) * tanHalf, 1.0L));
    Radius = static_cast<double>(SemiLatusRectum / (e * std::cos(static_cast<Real>(TrueAnomaly)) + 1.0L));
    PlacePlanet();
}

TPixel FindComparisonBody()
{
    EccentricAnomaly = MeanAnomaly;
    const Real m = MeanAnomaly;
    const Real focusX = A * static_cast<Real>(Eccentricity);
    const Real cosM = std::cos(m), sinM = std::sin(m);
    double rho = 0.0;  // distance along the ray from the empty focus [world units]
    // Written as "until not inside" so that an eccentricity that is not a number ends the
    // search at its first point instead of never.
    do {
        rho = static_cast<double>(rho + static_cast<Real>(ComparisonSearchStep));
    } while ((rho * cosM - focusX) * (rho * cosM - focusX) + (rho * sinM) * (rho * sinM) <= A * A);
    return {Kern2Graf::WorldToScreenX(static_cast<double>(rho * cosM - focusX)),
            Kern2Graf::WorldToScreenY(static_cast<double>(rho * sinM))};
}

} // namespace Orbiskop
