// One tick of the running program on a 1920 x 1080 window, as the event loop runs it: the
// timer's tick (one orbit step, drawn, with its wait of StepDelay) and the repaint of what it
// touched. One iteration runs the event loop until the program's own step counter has moved
// by one, at StepDelay 16 and 1, with and without the comparison body and the swept areas.
// steps_per_s is 1 / real time; cpu_us_per_step the processor time per step.
// Offscreen by default (the window system's transfer then costs nothing); run with
// QT_QPA_PLATFORM=xcb and DISPLAY set to include it.
#include "FullHdWindow.h"
#include "desktop/MainWindow.h"
#include "program/Orbiskop.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <ctime>

namespace {

void StartRun(int stepDelay, bool compare, bool areas)
{
    Orbiskop::ShowAreas = areas;
    Orbiskop::FirstInit();
    Orbiskop::Eccentricity = 0.5;
    Orbiskop::CompareCircle = compare;
    Orbiskop::SetupScene();
    Orbiskop::StepDelay = stepDelay;
    Orbiskop::RunState.Stage = Orbiskop::TStage::Running;
}

double ProcessCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

void BM_Tick(benchmark::State& state)
{
    StartRun(static_cast<int>(state.range(0)), state.range(1) != 0, state.range(2) != 0);
    FensterGraf::TickProcedure = Orbiskop::ProgramTick;
    const double cpuStart = ProcessCpuSeconds();
    for (auto _ : state) {
        const std::int32_t before = Orbiskop::StepCount;
        while (Orbiskop::StepCount == before)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    const double cpu = ProcessCpuSeconds() - cpuStart;
    FensterGraf::TickProcedure = FensterGraf::EmptyProcedure;
    QCoreApplication::processEvents();  // the last repaint
    const auto steps = static_cast<double>(state.iterations());
    state.counters["steps_per_s"] = benchmark::Counter(steps, benchmark::Counter::kIsRate);
    state.counters["cpu_us_per_step"] = 1e6 * cpu / steps;
}
BENCHMARK(BM_Tick)
    ->ArgsProduct({{16, 1}, {0, 1}, {0, 1}})
    ->ArgNames({"StepDelay", "compare", "areas"})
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
