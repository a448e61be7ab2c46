// The cost of one animation frame's drawing on a full-HD canvas, and the area it asks the
// window to repaint: erasing and redrawing the planet (a disc of radius 10) and its radius
// line in exclusive-or mode, the sun (a disc of radius 15) in copy mode, one trace segment.
// Also the cost of measuring a text, which the text cursor does for every WriteText, and of
// filling the whole canvas.
#include "platform/Canvas.h"
#include "platform/CanvasShapes.h"
#include "platform/CanvasText.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using namespace Platform;

double RepaintArea = 0;  // pixels asked for since the last reset
void CountArea(const TRect& rect) { RepaintArea += double(rect.Width()) * rect.Height(); }

struct Frame {
    int PlanetX, PlanetY;
};

// The planet on an ellipse around the sun at the screen centre; 400 steps per revolution.
Frame At(int step)
{
    const double angle = 2 * M_PI * (step % 400) / 400.0;
    return {960 + int(std::lround(700 * std::cos(angle))), 540 + int(std::lround(450 * std::sin(angle)))};
}

void Disc(TCanvas& canvas, int x, int y, int r)
{
    Ellipse(canvas, x - r, y - r, x + r, y + r);
}

// One frame: the planet and its radius vector erased and redrawn in exclusive-or mode, the
// sun in copy mode, one trace segment. With argument 0 the radius vector is left out, to
// show its share of the cost and of the repaint area.
void BM_AnimationFrame(benchmark::State& state)
{
    const bool withRadius = state.range(0) != 0;
    TCanvas canvas;
    ResizeCanvas(canvas, 1920, 1080);
    canvas.Changed = CountArea;
    int step = 0;
    Frame old = At(step);
    RepaintArea = 0;
    for (auto _ : state) {
        const Frame now = At(++step);
        canvas.Pen.Mode = pmXor;
        canvas.Pen.Color = canvas.Brush.Color = 0x0078A0;
        Disc(canvas, old.PlanetX, old.PlanetY, 10);  // erase
        if (withRadius)
            Polyline(canvas, 960, 540, old.PlanetX, old.PlanetY);
        Disc(canvas, now.PlanetX, now.PlanetY, 10);  // redraw
        if (withRadius)
            Polyline(canvas, 960, 540, now.PlanetX, now.PlanetY);
        canvas.Pen.Mode = pmCopy;
        canvas.Pen.Color = canvas.Brush.Color = 0x48FCFC;
        Disc(canvas, 960, 540, 15);
        canvas.Pen.Color = 0xA00000;
        Polyline(canvas, old.PlanetX, old.PlanetY, now.PlanetX, now.PlanetY);
        old = now;
        benchmark::ClobberMemory();
    }
    state.counters["repaint_px_per_frame"] = RepaintArea / double(state.iterations());
    state.counters["screen_fraction"] = RepaintArea / double(state.iterations()) / (1920.0 * 1080.0);
}
BENCHMARK(BM_AnimationFrame)->Arg(1)->Arg(0)->ArgName("radius");

// The whole canvas filled with the brush, as clearing the screen does it (twice on the way to
// the first question): white, and a colour whose bytes differ.
void BM_FillWholeCanvas(benchmark::State& state)
{
    TCanvas canvas;
    ResizeCanvas(canvas, 1920, 1080);
    canvas.Brush.Color = state.range(0) != 0 ? clWhite : 0x0078A0;
    for (auto _ : state) {
        FillRect(canvas, 0, 0, 1920, 1080);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FillWholeCanvas)->Arg(1)->Arg(0)->ArgName("white");

void BM_TextWidth(benchmark::State& state)
{
    TCanvas canvas;
    canvas.Font = {"Courier", 13, false, true, clBlack};
    int sum = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(sum += TextWidth(canvas, "Exzentrizitaet der Ellipse"));
}
BENCHMARK(BM_TextWidth);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
