// Listing the info text on a 1920 x 1080 offscreen window, for generated files that fit and
// files that do not: ShowInfoText as the program does it (read only as far as the screen
// shows), beside the anchor, the whole file read, converted and every line written. Each
// case runs both in one process, one after the other. maxrss_MB is the process's peak
// memory so far: run one case alone (--benchmark_filter) to read it for that case.
#include "FullHdWindow.h"
#include "desktop/MainWindow.h"
#include "graphics/TextOutput.h"
#include "graphics/Drawing.h"
#include "platform/Canvas.h"
#include "platform/RunTime.h"
#include "platform/Win1252.h"
#include "program/Orbiskop.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/resource.h>

namespace {

struct TCase {
    const char* Name;
    std::string Piece;          // written again and again, in pieces, so that making the
    std::uintmax_t Size;        // file takes no memory: this many bytes in all
    bool Sparse;                // instead: a file of Size NUL bytes, none of them written
    bool Anchor;                // the whole-file listing is run too (not for 1 GB)
    bool Slow;                  // the whole-file listing takes seconds: run it once
};

std::string TwentyLines()
{
    std::string text;
    for (int i = 1; i <= 20; ++i)
        text += "Aufgabe " + std::to_string(i) + ": Miss die Fläche zwischen zwei Fahrstrahlen.\n";
    return text;
}

std::string Repeated(const char* text, std::size_t times)
{
    std::string piece;
    for (std::size_t i = 0; i < times; ++i)
        piece += text;
    return piece;
}

const TCase Cases[] = {
    {"fits_20_lines", TwentyLines(), TwentyLines().size(), false, true, false},
    {"nul_10MB", "", 10u << 20, true, true, true},
    {"one_line_10MB", std::string(65536, 'x'), 10u << 20, false, true, true},
    {"short_lines_6MB", Repeated("Zeile\n", 10000), 6000000, false, true, true},
    {"sparse_1GB", "", std::uintmax_t{1} << 30, true, false, false},
};

void Prepare(const TCase& c)
{
    std::ofstream file("orbiskop.txt", std::ios::binary | std::ios::trunc);
    for (std::uintmax_t written = 0; !c.Sparse && written < c.Size; written += c.Piece.size())
        file.write(c.Piece.data(), static_cast<std::streamsize>(c.Piece.size()));
    file.close();
    if (c.Sparse)
        std::filesystem::resize_file("orbiskop.txt", c.Size);
}

double MaxRssMB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// The listing without limits: the whole file, converted, every line written.
void WholeFileListing()
{
    std::ifstream file("orbiskop.txt", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::string text = Win1252::FromUtf8OrWin1252(bytes);
    Kern2Graf::SetTextCursor(0, Kern2Graf::CharHeight);
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch == '\n' || ch == '\r') {
            Kern2Graf::WriteLine(line);
            line.clear();
            if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            line.push_back(ch);
        }
    }
    if (!line.empty())
        Kern2Graf::WriteLine(line);
}

void BM_Listing(benchmark::State& state, const TCase& c, bool bounded)
{
    Prepare(c);
    for (auto _ : state) {
        KernGraf::ClearScreen();
        if (bounded)
            Orbiskop::ShowInfoText();
        else
            WholeFileListing();
    }
    state.counters["maxrss_MB"] = MaxRssMB();
}

} // namespace

int main(int argc, char** argv)
{
    BenchSupport::StartFullHdWindow(argc, argv);
    Orbiskop::FirstInit();
    Orbiskop::BaseName = "orbiskop";

    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    for (const TCase& c : Cases) {
        benchmark::RegisterBenchmark((std::string("bounded/") + c.Name).c_str(),
                                     [&c](benchmark::State& s) { BM_Listing(s, c, true); })
            ->Unit(benchmark::kMillisecond);
        if (!c.Anchor)
            continue;
        auto* anchor = benchmark::RegisterBenchmark((std::string("whole_file/") + c.Name).c_str(),
                                                    [&c](benchmark::State& s) { BM_Listing(s, c, false); });
        anchor->Unit(benchmark::kMillisecond);
        if (c.Slow)
            anchor->Iterations(1);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
