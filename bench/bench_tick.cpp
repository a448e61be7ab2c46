// One tick of the running program (one orbit step, drawn, then the wait of StepDelay) on a
// 1920 x 1080 offscreen window: the step rate is 1 / real time, the processor use the ratio
// of CPU time to real time.
#include "FullHdWindow.h"
#include "graphics/FensterGraf.h"
#include "program/Orbiskop.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

void StartRun(int stepDelay, bool compare)
{
    Orbiskop::FirstInit();
    Orbiskop::Eccentricity = 0.5;
    Orbiskop::CompareCircle = compare;
    Orbiskop::SetupScene();
    Orbiskop::StepDelay = stepDelay;
    FensterGraf::Started = true;
}

void BM_Tick(benchmark::State& state)
{
    StartRun(static_cast<int>(state.range(0)), state.range(1) != 0);
    for (auto _ : state) {
        Orbiskop::ProgramTick();
        // The window repaints what the step touched between ticks, as in the program.
        QCoreApplication::processEvents();
    }
    state.counters["steps_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Tick)
    ->ArgsProduct({{16, 1}, {0, 1}})
    ->ArgNames({"StepDelay", "compare"})
    ->UseRealTime()
    ->MinTime(3.0);

} // namespace

int main(int argc, char** argv)
{
    BenchSupport::StartFullHdWindow(argc, argv);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
