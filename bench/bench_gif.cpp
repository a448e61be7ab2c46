// Our GIF writer against giflib's encoder (EGifPutLine) on the same index buffers, both
// into memory: a typical orbit picture of 1920 x 1080 and 1280 x 1024 random indices; and
// the whole snapshot (SaveScreenGif) of that orbit picture drawn on a canvas, into a file.
#include "GiflibEncoder.h"
#include "gif/GIF.h"
#include "desktop/MainWindow.h"
#include "graphics/Palette.h"
#include "graphics/Snapshot.h"
#include "platform/Canvas.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

struct TIndexImage {
    int Width = 0, Height = 0;  // pixels
    std::vector<std::uint8_t> Pixels;
    void Set(int x, int y, std::uint8_t index)
    {
        if (x >= 0 && y >= 0 && x < Width && y < Height)
            Pixels[static_cast<std::size_t>(y) * Width + x] = index;
    }
};

void Disc(TIndexImage& image, int cx, int cy, int r, std::uint8_t index)
{
    for (int y = -r; y <= r; ++y)
        for (int x = -r; x <= r; ++x)
            if (x * x + y * y <= r * r)
                image.Set(cx + x, cy + y, index);
}

void Line(TIndexImage& image, double x1, double y1, double x2, double y2, std::uint8_t index)
{
    const int steps = static_cast<int>(std::max(std::abs(x2 - x1), std::abs(y2 - y1))) + 1;
    for (int i = 0; i <= steps; ++i)
        image.Set(static_cast<int>(std::lround(x1 + (x2 - x1) * i / steps)),
                  static_cast<int>(std::lround(y1 + (y2 - y1) * i / steps)), index);
}

// What the screen shows after a few revolutions: white ground, the blue trace of an
// ellipse of eccentricity 0.5, twenty radius lines from the sun, the sun and the planet as
// exclusive-or discs (colors outside the sixteen), a help line and a label in black text.
TIndexImage OrbitPicture()
{
    TIndexImage image{1920, 1080, std::vector<std::uint8_t>(1920u * 1080u, 15)};
    const double a = 800, e = 0.5, b = a * std::sqrt(1 - e * e);
    const double cx = 960, cy = 520, sunX = cx + a * e;
    for (int k = 0; k < 20; ++k) {
        const double t = 2 * M_PI * k / 20;
        Line(image, sunX, cy, cx + a * std::cos(t), cy - b * std::sin(t), 4);
    }
    for (int i = 0; i < 20000; ++i) {
        const double t = 2 * M_PI * i / 20000;
        image.Set(static_cast<int>(cx + a * std::cos(t)), static_cast<int>(cy - b * std::sin(t)), 1);
    }
    Disc(image, static_cast<int>(sunX), static_cast<int>(cy), 20, 16);
    Disc(image, static_cast<int>(cx - a), static_cast<int>(cy), 10, 17);
    std::mt19937 random(1);
    for (const auto& [left, width] : {std::pair{8, 700}, std::pair{1700, 200}})
        for (int y = 1060; y < 1074; ++y)
            for (int x = left; x < left + width; ++x)
                if (random() % 4 == 0 && (x / 8) % 9 != 8)
                    image.Set(x, y, 0);
    return image;
}

TIndexImage RandomPicture()
{
    TIndexImage image{1280, 1024, std::vector<std::uint8_t>(1280u * 1024u)};
    std::mt19937 random(2);
    for (std::uint8_t& p : image.Pixels)
        p = static_cast<std::uint8_t>(random());
    return image;
}

const TIndexImage& Picture(int which)
{
    static const TIndexImage orbit = OrbitPicture();
    static const TIndexImage noise = RandomPicture();
    return which == 0 ? orbit : noise;
}

const TIndexImage* Source = nullptr;

void SourceRow(int x, int y, int count, std::uint8_t* row)
{
    std::memcpy(row, Source->Pixels.data() + static_cast<std::size_t>(y) * Source->Width + x,
                static_cast<std::size_t>(count));
}

std::uint8_t SourcePixel(int x, int y)
{
    return Source->Pixels[static_cast<std::size_t>(y) * Source->Width + x];
}

// Our writer by rows, our writer by pixels and giflib, in turn on the same image within each
// iteration, so that all three see the same load of the shared machine. Reports each one's
// median time per image and the ratios of the medians to giflib's.
struct TTimes {
    std::vector<double> Samples;  // [ms]
    double Median()
    {
        std::sort(Samples.begin(), Samples.end());
        return Samples.empty() ? 0 : Samples[Samples.size() / 2];
    }
};

template <typename Encode>
void Time(TTimes& times, Encode encode)
{
    const auto start = std::chrono::steady_clock::now();
    encode();
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    times.Samples.push_back(took.count());
}

void BM_EncodeAgainstGiflib(benchmark::State& state)
{
    const TIndexImage& image = Picture(static_cast<int>(state.range(0)));
    Source = &image;
    GIF::TGifJob byRowJob, byPixelJob;
    byRowJob.RowSource = SourceRow;
    byPixelJob.PixelSource = SourcePixel;
    // Each encoder keeps its output buffer from one image to the next.
    std::array<GIF::TGifColor, 256> grays;
    for (int i = 0; i < 256; ++i)
        grays[i] = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i),
                    static_cast<std::uint8_t>(i)};
    std::vector<std::uint8_t> byRow, byPixel, theirs;
    TTimes rowTimes, pixelTimes, giflibTimes;
    for (auto _ : state) {
        Time(rowTimes, [&] {
            GIF::WriteGifRectToMemory(byRow, byRowJob, 0, 0, image.Width - 1, image.Height - 1);
        });
        Time(giflibTimes, [&] {
            GiflibEncoder::Encode(image.Width, image.Height, image.Pixels.data(), grays, theirs);
        });
        Time(pixelTimes, [&] {
            GIF::WriteGifRectToMemory(byPixel, byPixelJob, 0, 0, image.Width - 1, image.Height - 1);
        });
        benchmark::DoNotOptimize(byRow.data());
        benchmark::DoNotOptimize(byPixel.data());
        benchmark::DoNotOptimize(theirs.data());
    }
    const double ours = rowTimes.Median(), pixels = pixelTimes.Median(), giflib = giflibTimes.Median();
    state.counters["ours_ms"] = ours;
    state.counters["by_pixel_ms"] = pixels;
    state.counters["giflib_ms"] = giflib;
    state.counters["ours/giflib"] = ours / giflib;
    state.counters["by_pixel/giflib"] = pixels / giflib;
    state.counters["bytes"] = static_cast<double>(byRow.size());
    state.counters["giflib_bytes"] = static_cast<double>(theirs.size());
}

// The whole snapshot from the canvas to the complete file, flushed to the disk: the orbit
// picture on a canvas after InitPalette, each index in its displayed color, the two discs in
// their exclusive-or mixtures with the white ground.
void BM_SaveScreenGif(benchmark::State& state)
{
    const TIndexImage& image = Picture(0);
    static Platform::TCanvas canvas;
    FensterGraf::Canvas = &canvas;
    Platform::ResizeCanvas(canvas, image.Width, image.Height);
    KernGraf::InitPalette();
    for (int y = 0; y < image.Height; ++y)
        for (int x = 0; x < image.Width; ++x) {
            const int index = image.Pixels[static_cast<std::size_t>(y) * image.Width + x];
            const Platform::TColor shown = index < 16 ? KernGraf::ColorTable[index]
                                                      : Platform::clWhite ^ KernGraf::ColorTable[index - 12];
            Platform::SetPixel(canvas, x, y, shown);
        }
    std::string dir = (std::filesystem::temp_directory_path() / "orbiskop-bench-XXXXXX").string();
    if (mkdtemp(dir.data()) == nullptr) {
        state.SkipWithError("no temporary directory");
        return;
    }
    const std::string name = dir + "/orbiskop01.gif";
    ModulGraf::SaveScreenGif(name, 0, 0, image.Width - 1, image.Height - 1);
    const std::vector<std::uint8_t> bytes = [&] {
        std::vector<std::uint8_t> file(std::filesystem::file_size(name));
        FILE* in = std::fopen(name.c_str(), "rb");
        const bool ok = in != nullptr && std::fread(file.data(), 1, file.size(), in) == file.size();
        if (in != nullptr)
            std::fclose(in);
        return ok ? file : std::vector<std::uint8_t>{};
    }();
    // The anchor, in turn with each snapshot: the same bytes written to a temporary file,
    // flushed to the disk and renamed over the same name, which any snapshot has to do.
    const std::string temporary = dir + "/anchor.tmp";
    TTimes snapshotTimes, fileTimes;
    for (auto _ : state) {
        Time(snapshotTimes,
             [&] { ModulGraf::SaveScreenGif(name, 0, 0, image.Width - 1, image.Height - 1); });
        Time(fileTimes, [&] {
            const int handle = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
            const bool written = handle >= 0 &&
                                 ::write(handle, bytes.data(), bytes.size()) ==
                                     static_cast<ssize_t>(bytes.size()) &&
                                 ::fsync(handle) == 0;
            if (handle >= 0)
                ::close(handle);
            if (!written || std::rename(temporary.c_str(), name.c_str()) != 0)
                state.SkipWithError("anchor file not written");
        });
    }
    const double snapshot = snapshotTimes.Median(), file = fileTimes.Median();
    state.counters["snapshot_ms"] = snapshot;
    state.counters["file_only_ms"] = file;
    state.counters["reading_and_encoding_ms"] = snapshot - file;
    state.counters["bytes"] = static_cast<double>(bytes.size());
    std::filesystem::remove_all(dir);
}

} // namespace

// Argument 0: the orbit picture (1920 x 1080); 1: random indices (1280 x 1024).
BENCHMARK(BM_EncodeAgainstGiflib)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_SaveScreenGif)->Unit(benchmark::kMillisecond)->MinTime(2);

BENCHMARK_MAIN();
