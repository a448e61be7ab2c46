// Pictures and animations made without a screen, in the process (the Qt start left out;
// bench/headless_wall.py times whole runs of the program): the picture of 800 steps at
// 1920 x 1080 beside its parts, the 800 steps alone (plain, with the swept areas, with the
// velocity arrow) and
// the snapshot alone; and the
// animation with the defaults (800 steps, a frame every 2) at 1024 x 768 and 1920 x 1080,
// with the file's size.
#include "graphics/Snapshot.h"
#include "program/Headless.h"
#include "program/Orbiskop.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

std::string Directory;

Options::TOptions Asked(Options::TMode mode, int width, int height)
{
    Options::TOptions options;
    options.Mode = mode;
    options.Width = width;
    options.Height = height;
    options.OutputFile = Directory + (mode == Options::TMode::Animation ? "/lauf.gif" : "/bild.gif");
    return options;
}

void SetBytes(benchmark::State& state, const std::string& file)
{
    state.counters["MB"] = static_cast<double>(std::filesystem::file_size(file)) / 1e6;
}

// What --picture does after the Qt start: set-up, 800 steps, the file.
void BM_Picture(benchmark::State& state)
{
    const Options::TOptions options = Asked(Options::TMode::Picture, 1920, 1080);
    for (auto _ : state)
        Headless::WritePicture(options);
    SetBytes(state, options.OutputFile);
}

// Its parts: set-up and 800 steps without the file, without and with the swept areas and the
// velocity arrow; the file of the last picture alone.
void BM_PictureSteps(benchmark::State& state)
{
    Options::TOptions options = Asked(Options::TMode::Picture, 1920, 1080);
    options.Areas = state.range(0) != 0;
    options.Velocity = state.range(1) != 0;
    for (auto _ : state) {
        Headless::SetUpScene(options);
        Headless::Step(options.Steps);
    }
}

void BM_PictureFile(benchmark::State& state)
{
    const Options::TOptions options = Asked(Options::TMode::Picture, 1920, 1080);
    Headless::SetUpScene(options);
    Headless::Step(options.Steps);
    for (auto _ : state)
        ModulGraf::SaveScreenGif(options.OutputFile, 0, 0, Orbiskop::RightX, Orbiskop::BottomY);
}

void BM_Animation(benchmark::State& state)
{
    const Options::TOptions options = Asked(Options::TMode::Animation, static_cast<int>(state.range(0)),
                                            static_cast<int>(state.range(1)));
    for (auto _ : state)
        Headless::WriteAnimation(options);
    SetBytes(state, options.OutputFile);
}

// Interleaved: each figure beside its parts in the same run.
BENCHMARK(BM_Picture)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_PictureSteps)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->ArgNames({"areas", "velocity"})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_PictureFile)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_Animation)
    ->Args({1024, 768})
    ->Args({1920, 1080})
    ->ArgNames({"width", "height"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    Directory = (std::filesystem::temp_directory_path() / "orbiskop-bench-XXXXXX").string();
    if (mkdtemp(Directory.data()) == nullptr)
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(Directory);
    return 0;
}
