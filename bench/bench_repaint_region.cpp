// What one orbit step hands the display on a 1920 x 1080 window: the bytes of the repaint's
// rectangles as the X protocol carries them without shared memory (4 for each pixel, 32 for
// each rectangle: the image request and the clip rectangle), beside the pixels that really
// changed (4 bytes each). The anchor is the region of touched 16 x 16 tiles that the window
// was handed before; then the region of differing pixels for several costs of a rectangle
// (the program uses ShownPicture::RectangleCost). Two revolutions, the second with its
// sector lines, run without waiting; each iteration is one step and its choice of region.
// The figures are counts, the same on every machine; the time is that of taking the tiles
// and choosing the region.
#include "FullHdWindow.h"
#include "desktop/CanvasImage.h"
#include "desktop/MainWindow.h"
#include "desktop/ShownPicture.h"
#include "desktop/TouchedTiles.h"
#include "program/Orbiskop.h"

#include <QImage>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdint>

namespace {

constexpr int StepsMeasured = 800;

std::int64_t DisplayBytes(const QRegion& region)
{
    std::int64_t bytes = 0;
    for (const QRect& rect : region)
        bytes += 32 + 4LL * rect.width() * rect.height();
    return bytes;
}

// Pixels of the touched region where the canvas differs from before.
// Pixels of the touched region where the canvas differs from before; before is brought up to
// date there.
std::int64_t ChangedPixels(QImage& before, const QImage& now, const QRegion& touched)
{
    std::int64_t changed = 0;
    for (const QRect& rect : touched)
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            auto* old = reinterpret_cast<QRgb*>(before.scanLine(y));
            const auto* pixels = reinterpret_cast<const QRgb*>(now.constScanLine(y));
            for (int x = rect.left(); x <= rect.right(); ++x) {
                changed += old[x] != pixels[x];
                old[x] = pixels[x];
            }
        }
    return changed;
}

void BM_RepaintRegion(benchmark::State& state)
{
    const int rectangleCost = static_cast<int>(state.range(0));  // 0: the touched tiles
    Orbiskop::FirstInit();
    Orbiskop::Eccentricity = 0.5;
    Orbiskop::CompareCircle = state.range(1) != 0;
    Orbiskop::SetupScene();
    Orbiskop::StepWaits = false;
    const QImage canvas = CanvasImage::View(FensterGraf::Canvas->Image);
    const QRect window = canvas.rect();
    TouchedTiles::Clear();
    ShownPicture::Forget();
    ShownPicture::Painted(canvas, window);
    QImage before = canvas.copy();
    std::int64_t bytes = 0, changed = 0, rects = 0;
    for (auto _ : state) {
        Orbiskop::OrbitStep();
        const auto start = std::chrono::steady_clock::now();
        const QRegion touched = TouchedTiles::Take(window);
        const QRegion sent = rectangleCost == 0 ? touched : ShownPicture::Changed(canvas, touched, 1, rectangleCost);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        bytes += DisplayBytes(sent);
        rects += sent.rectCount();
        changed += ChangedPixels(before, canvas, touched);
        for (const QRect& rect : touched)
            ShownPicture::Painted(canvas, rect);
    }
    const auto steps = static_cast<double>(state.iterations());
    state.counters["bytes_per_step"] = static_cast<double>(bytes) / steps;
    state.counters["changed_bytes_per_step"] = 4.0 * static_cast<double>(changed) / steps;
    state.counters["times_changed"] = static_cast<double>(bytes) / (4.0 * static_cast<double>(changed));
    state.counters["rects_per_step"] = static_cast<double>(rects) / steps;
    Orbiskop::StepWaits = true;
}
BENCHMARK(BM_RepaintRegion)
    ->ArgsProduct({{0, 32, 64, 160, 320, 640}, {0, 1}})
    ->ArgNames({"rect_cost", "compare"})
    ->Iterations(StepsMeasured)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    BenchSupport::StartFullHdWindow(argc, argv);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
