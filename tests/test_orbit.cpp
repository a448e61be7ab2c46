// The orbit model and its Newton solver: the worked values of a run with e = 0.5, the
// circle, the mirror image for negative e, the comparison body, the solver's contract, the
// accuracy of every step against an independent solve, and the counters on long runs.
#include "graphics/WorldCoordinates.h"
#include "program/Mathe.h"
#include "program/Orbiskop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <vector>

namespace {

using namespace Orbiskop;

constexpr long double PiL = 3.141592653589793238462643383279502884L;
constexpr double Pi = static_cast<double>(PiL);

struct WorldPoint {
    double X, Y;  // [world units]
};

// The planet's world position as the model places it.
WorldPoint PlanetWorld()
{
    return {Radius * std::cos(TrueAnomaly) + SunWorldX, Radius * std::sin(TrueAnomaly) + SunWorldY};
}

// The root of E - e sin E = M, by bisection of |E - M| <= |e| in extended precision down to
// the last bit: independent of the solver under test.
long double ReferenceAnomaly(long double e, long double m)
{
    long double lo = m - std::fabs(e), hi = m + std::fabs(e);
    for (int i = 0; i < 200; ++i) {
        const long double mid = (lo + hi) / 2;
        if (mid <= lo || mid >= hi)
            break;
        if (mid - e * std::sin(mid) - m < 0)
            lo = mid;
        else
            hi = mid;
    }
    return (lo + hi) / 2;
}

// The mapping the scene sets on a 1024 x 768 screen: viewport 50..973 x 50..717, world
// window -q..q x -1..1 with q = 923/667, so 333.5 pixels per world unit both ways and the
// world origin at pixel (511.5, 383.5).
class OrbitModel : public testing::Test {
protected:
    void SetUp() override
    {
        Kern2Graf::SetWorldDefaults();
        Kern2Graf::SetViewport(50, 973, 50, 717);
        const double q = 923.0 / 667.0;
        Kern2Graf::SetWorldWindow(-q, q, -1.0, 1.0);
    }

    static void Start(double e)
    {
        Eccentricity = e;
        ResetOrbit();
    }

    static void Steps(int n)
    {
        for (int i = 0; i < n; ++i)
            AdvanceOrbit();
    }

    // The planet's pixel lies within one pixel of the mapped world point.
    static void ExpectPlanetNear(WorldPoint expected)
    {
        EXPECT_NEAR(Kern2Graf::WorldToScreenX(expected.X), PlanetPixelX, 1) << "planet pixel x";
        EXPECT_NEAR(Kern2Graf::WorldToScreenY(expected.Y), PlanetPixelY, 1) << "planet pixel y";
    }
};

TEST_F(OrbitModel, ResetWithHalfEccentricityStartsAtTheAphelion)
{
    Start(0.5);
    EXPECT_EQ(0.75, SemiLatusRectum);
    EXPECT_EQ(0.5, SunWorldX);
    EXPECT_EQ(0.0, SunWorldY);
    EXPECT_EQ(1.5, Radius);
    EXPECT_EQ(0.5, Phase);
    EXPECT_EQ(Pi, MeanAnomaly);
    EXPECT_EQ(Pi, EccentricAnomaly);
    EXPECT_EQ(Pi, TrueAnomaly);
    EXPECT_EQ(0, StepCount);
    // (0.5 + q) * 333.5 + 50 = 678.25 and (1 - 0) * 333.5 + 50 = 383.5, a tie to even 384.
    EXPECT_EQ(678, SunPixelX);
    EXPECT_EQ(384, SunPixelY);
    // The planet at (-1, 1.5 sin(pi as a double)) = (-1, 1.8e-16): x maps to 178, and y lies
    // just above the axis, so its pixel row is 383.49999999999994, rounded to 383.
    EXPECT_EQ(178, PlanetPixelX);
    EXPECT_EQ(383, PlanetPixelY);
}

// Reference: the exact phase 0.5 + n/400 and an independent solve (mpmath, 30 digits) of
// E - 0.5 sin E = 2 pi t, with nu = 2 atan2(sqrt(3) tan(E/2), 1), r = 0.75/(1 + 0.5 cos nu).
struct Checkpoint {
    int steps;
    double t, m, e, nu, r, x, y;
};
constexpr std::array<Checkpoint, 3> HalfEccentricityRun = {{
    {1, 0.5025, 3.1573006168577422, 3.1520646929014987, -3.1355465820390151, 1.4999725843487065,
     -0.999945168697413, -0.0090688863167808317},
    {100, 0.75, 4.7123889803846899, 4.2622053690898163, -2.4465608779686729, 1.2175654295183547,
     -0.43513085903670946, -0.77974088749755932},
    {200, 1.0, 6.2831853071795865, 6.2831853071795865, 0.0, 0.5, 1.0, 0.0},
}};
// The sum of 0.0025s drifts by about 1e-16 per step.
constexpr double PhaseTolerance = 1e-12;
// Newton's last update after a step below the tolerance tol leaves an error of about
// e/(2(1 - e)) tol^2, 1.5e-8 for e = 0.5.
constexpr double ConvergedTolerance = 1e-7;

TEST_F(OrbitModel, HalfEccentricityRunMatchesTheWorkedValues)
{
    Start(0.5);
    int done = 0;
    for (const Checkpoint& c : HalfEccentricityRun) {
        Steps(c.steps - done);
        done = c.steps;
        SCOPED_TRACE(testing::Message() << "after " << c.steps << " steps");
        EXPECT_EQ(c.steps, StepCount);
        EXPECT_NEAR(c.t, Phase, PhaseTolerance);
        EXPECT_NEAR(c.m, MeanAnomaly, 2 * Pi * PhaseTolerance);
        EXPECT_NEAR(c.e, EccentricAnomaly, ConvergedTolerance);
        EXPECT_NEAR(c.nu, TrueAnomaly, ConvergedTolerance);
        EXPECT_NEAR(c.r, Radius, ConvergedTolerance);
        EXPECT_NEAR(c.x, PlanetWorld().X, ConvergedTolerance);
        EXPECT_NEAR(c.y, PlanetWorld().Y, ConvergedTolerance);
        ExpectPlanetNear({c.x, c.y});
    }
}

TEST_F(OrbitModel, FirstStepMovesJustBelowTheAxis)
{
    Start(0.5);
    AdvanceOrbit();
    EXPECT_GT(MeanAnomaly, Pi);
    EXPECT_GT(TrueAnomaly, -Pi);
    EXPECT_LT(TrueAnomaly, -Pi + 0.01);
    EXPECT_LT(Radius, 1.5);
    EXPECT_GT(PlanetPixelY, 384) << "below the axis on the screen";
    EXPECT_EQ(178, PlanetPixelX);
}

TEST_F(OrbitModel, CircleKeepsRadiusOneAndTrueEqualsMeanAnomaly)
{
    Start(0.0);
    EXPECT_EQ(0.0, SunWorldX);
    for (int step = 1; step <= 1000; ++step) {
        AdvanceOrbit();
        SCOPED_TRACE(testing::Message() << "step " << step);
        ASSERT_EQ(MeanAnomaly, EccentricAnomaly) << "the first Newton update is exact";
        ASSERT_EQ(1.0, Radius);
        ASSERT_NEAR(std::remainder(MeanAnomaly, 2 * Pi), TrueAnomaly, 1e-12);
        const int planetX = PlanetPixelX, planetY = PlanetPixelY;
        const TPixel body = FindComparisonBody();
        ASSERT_NEAR(planetX, body.X, 1) << "comparison body on the planet";
        ASSERT_NEAR(planetY, body.Y, 1) << "comparison body on the planet";
    }
}

TEST_F(OrbitModel, NegativeEccentricityGivesTheMirrorImage)
{
    // With -e the motion is that of +e half a revolution later, turned through 180 degrees
    // about the centre of the ellipse: E'(M) = E(M - pi) + pi.
    constexpr int steps = 600;
    std::vector<WorldPoint> plus, minus;
    std::vector<TPixel> plusBody, minusBody;
    Start(0.5);
    for (int step = 0; step <= steps + 200; ++step) {
        if (step > 0)
            AdvanceOrbit();
        plus.push_back(PlanetWorld());
        plusBody.push_back(FindComparisonBody());
    }
    Start(-0.5);
    EXPECT_EQ(-0.5, SunWorldX) << "the sun in the left focus";
    EXPECT_EQ(0.5, Radius) << "the start point is the perihelion";
    for (int step = 0; step <= steps; ++step) {
        if (step > 0)
            AdvanceOrbit();
        minus.push_back(PlanetWorld());
        minusBody.push_back(FindComparisonBody());
    }
    for (int step = 0; step <= steps; ++step) {
        SCOPED_TRACE(testing::Message() << "step " << step);
        const auto n = static_cast<std::size_t>(step);
        ASSERT_NEAR(-plus[n + 200].X, minus[n].X, ConvergedTolerance);
        ASSERT_NEAR(-plus[n + 200].Y, minus[n].Y, ConvergedTolerance);
        // Turned about the pixel (511.5, 383.5).
        ASSERT_NEAR(1023 - plusBody[n + 200].X, minusBody[n].X, 1);
        ASSERT_NEAR(767 - plusBody[n + 200].Y, minusBody[n].Y, 1);
    }
}

// The comparison search with e = 0.5 and M = pi/2 (plus whole turns) runs up the vertical
// through the empty focus (-0.5, 0) and stops at 0.867, the first multiple of 0.001 above
// sqrt(0.75) = 0.8660254. A mapping of a million pixels per world unit shows the step.
TEST_F(OrbitModel, ComparisonBodyAtQuarterTurnStopsAboveSqrtThreeQuarters)
{
    Kern2Graf::SetViewport(0, 2000000, 0, 2000000);
    Kern2Graf::SetWorldWindow(-1.0, 1.0, -1.0, 1.0);
    Start(0.5);
    for (const int turns : {0, 1, 3}) {
        SCOPED_TRACE(testing::Message() << "M = pi/2 + " << turns << " turns");
        MeanAnomaly = static_cast<double>(PiL / 2 + 2 * PiL * turns);
        const TPixel body = FindComparisonBody();
        EXPECT_EQ(500000, body.X) << "x = -0.5";
        EXPECT_EQ(133000, body.Y) << "y = 0.867 (0.866 would give 134000)";
        EXPECT_EQ(MeanAnomaly, EccentricAnomaly) << "the next solve starts from M";
    }
}

// --- NewtonSolve ---

int Calls = 0;

// x^3 - 2x + 2 from 0: the iterates cycle 1, 0, 1, 0, ... for ever.
double Cycling(const double& x)
{
    ++Calls;
    return x * x * x - 2 * x + 2;
}
double CyclingSlope(const double& x) { return 3 * x * x - 2; }

// x^2 - 2: from 1 the iterates are 1.5, 1.41666..., converging to sqrt(2).
double Square(const double& x)
{
    ++Calls;
    return x * x - 2;
}
double SquareSlope(const double& x) { return 2 * x; }

// Constant 1 with slope -1: every update adds exactly 1.
double One(const double&)
{
    ++Calls;
    return 1.0;
}
double MinusOne(const double&) { return -1.0; }

double NotANumber(const double&)
{
    ++Calls;
    return std::numeric_limits<double>::quiet_NaN();
}

struct SolveRow {
    const char* name;
    Mathe::TRealFunction f, df;
    int maxIter;
    double x0, tol;
    double expected;
    int updates;
    bool converged;
};

// Worked by hand from the solver's three steps.
const std::array<SolveRow, 9> SolveTable = {{
    {"limit 0 makes exactly one update", Square, SquareSlope, 0, 1.0, 1e-12, 1.5, 1, false},
    {"limit 1 makes two updates", Square, SquareSlope, 1, 1.0, 1e-12, 17.0 / 12.0, 2, false},
    {"cycle, limit 0: iterate after one update", Cycling, CyclingSlope, 0, 0.0, 1e-3, 1.0, 1, false},
    {"cycle, limit 1: iterate after two updates", Cycling, CyclingSlope, 1, 0.0, 1e-3, 0.0, 2, false},
    {"cycle, limit 1000: iterate after 1001 updates", Cycling, CyclingSlope, 1000, 0.0, 1e-3, 1.0,
     1001, false},
    {"converges to sqrt 2", Square, SquareSlope, 1000, 1.0, 1e-12, std::sqrt(2.0), 6, true},
    {"a step equal to tol stops", One, MinusOne, 1000, 0.0, 1.0, 1.0, 1, true},
    {"a step above tol runs to the limit", One, MinusOne, 5, 0.0, 0.999, 6.0, 6, false},
    {"not a number ends the loop", NotANumber, MinusOne, 1000, 0.0, 1e-3,
     std::numeric_limits<double>::quiet_NaN(), 1, false},
}};

TEST(NewtonSolve, TableOfUpdatesAndResults)
{
    for (const SolveRow& row : SolveTable) {
        SCOPED_TRACE(row.name);
        Calls = 0;
        const double result = Mathe::NewtonSolve(row.f, row.df, row.maxIter, row.x0, row.tol);
        if (std::isnan(row.expected))
            EXPECT_TRUE(std::isnan(result)) << "result " << result;
        else
            EXPECT_DOUBLE_EQ(row.expected, result);
        EXPECT_EQ(row.updates, Calls);
        EXPECT_EQ(row.converged, Mathe::NewtonConverged);
    }
}

double Falling(const double& x) { return 2.0 - x * x; }
double Linear(const double& x) { return x - 0.75; }

TEST(BisectSolve, FindsTheRootToTheLastBitEitherWayRound)
{
    const double root = std::sqrt(2.0);
    EXPECT_NEAR(root, Mathe::BisectSolve(Square, 0.0, 2.0), 4e-16);
    EXPECT_NEAR(root, Mathe::BisectSolve(Falling, 0.0, 2.0), 4e-16);
    EXPECT_NEAR(root, Mathe::BisectSolve(Square, 2.0, 0.0), 4e-16) << "bounds given high first";
    EXPECT_NEAR(0.75, Mathe::BisectSolve(Linear, 0.75, 3.0), 1e-15) << "zero where the bracket ends";
    Calls = 0;
    (void)Mathe::BisectSolve(NotANumber, 0.0, 1.0);
    EXPECT_LE(Calls, 201) << "a function without numbers ends the search";
}

// --- accuracy of every step ---

struct AccuracyRow {
    double e;
    bool compare;  // FindComparisonBody after every step: each solve starts from M
};

TEST_F(OrbitModel, EverySolvedAnomalyLiesWithinTheToleranceOfTheRoot)
{
    std::vector<AccuracyRow> rows;
    for (const double e : {0.0, 0.5, 0.9, 0.99, 0.999, 0.99999, -0.9})
        for (const bool compare : {false, true})
            rows.push_back({e, compare});
    int fallbacks = 0;  // steps in which Newton's method stopped short
    for (const AccuracyRow& row : rows) {
        SCOPED_TRACE(testing::Message() << "e = " << row.e << (row.compare ? ", with" : ", without")
                                        << " comparison body");
        Start(row.e);
        const long double b = std::sqrt(1.0L - static_cast<long double>(row.e) * row.e);
        long double worst = 0;
        int worstStep = 0, worstPixel = 0;
        for (int step = 1; step <= 1000; ++step) {
            AdvanceOrbit();
            if (!Mathe::NewtonConverged)
                ++fallbacks;
            const long double reference = ReferenceAnomaly(row.e, MeanAnomaly);
            const long double error = std::fabs(EccentricAnomaly - reference);
            if (!(error <= worst)) {
                worst = error;
                worstStep = step;
            }
            // The planet from the reference root, through the centre of the ellipse.
            const int x = Kern2Graf::WorldToScreenX(static_cast<double>(std::cos(reference)));
            const int y = Kern2Graf::WorldToScreenY(static_cast<double>(b * std::sin(reference)));
            worstPixel = std::max({worstPixel, std::abs(x - PlanetPixelX), std::abs(y - PlanetPixelY)});
            if (row.compare)
                (void)FindComparisonBody();
        }
        EXPECT_LE(static_cast<double>(worst), SolveTolerance) << "worst at step " << worstStep;
        EXPECT_LE(worstPixel, 1) << "planet pixel off the reference";
    }
    // The table reaches the eccentricities at which Newton's method stops short.
    EXPECT_GT(fallbacks, 0);
}

// A start value from which Newton's method gives no numbers, or wanders off, still ends on
// the root.
TEST_F(OrbitModel, AnyStartValueOfTheSolveLandsOnTheRoot)
{
    constexpr double Inf = std::numeric_limits<double>::infinity();
    for (const double start : {std::numeric_limits<double>::quiet_NaN(), Inf, -Inf, 1e300, 100.0}) {
        SCOPED_TRACE(testing::Message() << "start " << start);
        Start(0.99);
        Steps(3);
        EccentricAnomaly = start;
        AdvanceOrbit();
        EXPECT_NEAR(static_cast<double>(ReferenceAnomaly(0.99, MeanAnomaly)), EccentricAnomaly,
                    SolveTolerance);
    }
}

// --- counters on long runs ---

bool SectorLine(std::int64_t count) { return count >= 400 && count % 20 == 0; }

TEST_F(OrbitModel, StepCountNeverOverflowsAndKeepsTheSectorRule)
{
    for (const std::int32_t from : {std::int32_t{1999999900}, std::int32_t{2147483647 - 300},
                                    std::numeric_limits<std::int32_t>::max()}) {
        SCOPED_TRACE(testing::Message() << "from " << from);
        Start(0.5);
        StepCount = from;
        std::int64_t unbounded = from;
        for (int step = 0; step < 1000; ++step) {
            AdvanceOrbit();
            ++unbounded;
            ASSERT_GE(StepCount, 400);
            ASSERT_EQ(unbounded % 400, StepCount % 400) << "at " << unbounded;
            ASSERT_EQ(SectorLine(unbounded), SectorLine(StepCount)) << "at " << unbounded;
        }
    }
}

TEST_F(OrbitModel, PhaseStaysWithinOneRevolutionAndPositionsRepeat)
{
    for (const bool compare : {false, true}) {
        SCOPED_TRACE(compare ? "with comparison body" : "without comparison body");
        // A thousand revolutions, or ten with the slower comparison search.
        const int steps = compare ? 4000 : 400000;
        Start(0.5);
        std::vector<WorldPoint> first;
        for (int step = 1; step <= steps; ++step) {
            AdvanceOrbit();
            if (compare)
                (void)FindComparisonBody();
            ASSERT_GE(Phase, 0.5);
            ASSERT_LT(Phase, 1.5);
            ASSERT_GE(MeanAnomaly, Pi);
            ASSERT_LT(MeanAnomaly, 3 * Pi);
            ASSERT_LE(std::fabs(EccentricAnomaly - MeanAnomaly), 0.5);
            if (step <= 400) {
                first.push_back(PlanetWorld());
            } else if (step % 400 == 0 || step > steps - 400) {
                const WorldPoint& then = first[static_cast<std::size_t>((step - 1) % 400)];
                ASSERT_NEAR(then.X, PlanetWorld().X, ConvergedTolerance) << "step " << step;
                ASSERT_NEAR(then.Y, PlanetWorld().Y, ConvergedTolerance) << "step " << step;
            }
        }
        EXPECT_EQ(steps, StepCount);
    }
}

// Eccentricities the run control never passes on (|e| >= 1, not a number) still end every
// step and every search.
TEST_F(OrbitModel, EccentricitiesOutsideTheOrbitsRangeEndEveryStep)
{
    for (const double e : {1.0, -1.0, 1.5, std::numeric_limits<double>::quiet_NaN()}) {
        SCOPED_TRACE(testing::Message() << "e = " << e);
        Start(e);
        for (int step = 0; step < 50; ++step) {
            AdvanceOrbit();
            (void)FindComparisonBody();
        }
        EXPECT_EQ(50, StepCount);
    }
}

} // namespace
