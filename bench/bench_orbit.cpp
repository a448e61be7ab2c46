// One orbit step: AdvanceOrbit alone (each solve starts from the previous root) and followed
// by FindComparisonBody (each solve starts from the previous mean anomaly), for a moderate
// and a high eccentricity, over whole revolutions on the mapping of a 1024 x 768 screen.
#include "graphics/WorldCoordinates.h"
#include "program/Orbiskop.h"

#include <benchmark/benchmark.h>

namespace {

void StartOrbit(double e)
{
    Kern2Graf::SetViewport(50, 973, 50, 717);
    const double q = 923.0 / 667.0;
    Kern2Graf::SetWorldWindow(-q, q, -1.0, 1.0);
    Orbiskop::Eccentricity = e;
    Orbiskop::ResetOrbit();
}

void AdvanceOrbit(benchmark::State& state)
{
    StartOrbit(static_cast<double>(state.range(0)) / 1000.0);
    for (auto _ : state) {
        Orbiskop::AdvanceOrbit();
        benchmark::DoNotOptimize(Orbiskop::PlanetPixelX);
    }
}

void AdvanceOrbitWithComparisonBody(benchmark::State& state)
{
    StartOrbit(static_cast<double>(state.range(0)) / 1000.0);
    for (auto _ : state) {
        Orbiskop::AdvanceOrbit();
        benchmark::DoNotOptimize(Orbiskop::FindComparisonBody());
    }
}

}  // namespace

// The argument is the eccentricity in thousandths.
BENCHMARK(AdvanceOrbit)->Arg(500)->Arg(990);
BENCHMARK(AdvanceOrbitWithComparisonBody)->Arg(500)->Arg(990);

BENCHMARK_MAIN();
