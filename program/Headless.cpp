// Pictures and animations without a screen. The canvas is a backing image of the asked
// size that no window shows; the program's own start, scene and steps draw on it. The
// picture is the snapshot that the key s would write. The animation keeps, beside the
// canvas, what its frames have shown so far: each frame after the first holds the bounding
// box of the pixels that differ from it, those that do not marked for the writer, which may
// leave them transparent.
#include "program/Headless.h"

#include "gif/GifAnimation.h"
#include "graphics/FensterGraf.h"
#include "graphics/GrafLibrary.h"
#include "graphics/SharedCanvas.h"
#include "graphics/Snapshot.h"
#include "platform/Canvas.h"
#include "platform/MemoryLimit.h"
#include "base/OutputFile.h"
#include "platform/RunTime.h"
#include "base/Translation.h"
#include "program/Orbiskop.h"
#include "program/Progress.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace Headless {
namespace {

Platform::TCanvas OffscreenCanvas;

// The animation's state between frames.
Platform::TRect Touched;               // what the drawing touched since the last frame, a bounding box
std::vector<Platform::TPixel> Shown;   // the canvas as the frames so far show it, rows from the top

// message is UTF-8.
void Report(const std::string& message)
{
    std::fprintf(stderr, "orbiskop: %s\n", message.c_str());
}

void NoteChange(const Platform::TRect& rect)
{
    if (Touched.Empty())
        Touched = rect;
    else if (!rect.Empty())
        Touched = {std::min(Touched.Left, rect.Left), std::min(Touched.Top, rect.Top),
                   std::max(Touched.Right, rect.Right), std::max(Touched.Bottom, rect.Bottom)};
}

const Platform::TPixel* CanvasRow(int y)
{
    return OffscreenCanvas.Image.Row(y);
}

// The bounding box of the pixels inside Touched that differ from what the frames show;
// empty when none does.
Platform::TRect ChangedRect()
{
    const Platform::TRect area = Platform::Intersected(Touched, OffscreenCanvas.Image.Rect());
    if (area.Empty())
        return {};
    const int width = OffscreenCanvas.Image.Width;
    int left = area.Right + 1, right = area.Left - 1, top = -1, bottom = -1;
    for (int y = area.Top; y <= area.Bottom; ++y) {
        const Platform::TPixel* now = CanvasRow(y) + area.Left;
        const Platform::TPixel* shown = Shown.data() + static_cast<std::size_t>(y) * width + area.Left;
        const int n = area.Width();
        if (std::memcmp(now, shown, static_cast<std::size_t>(n) * sizeof(Platform::TPixel)) == 0)
            continue;
        int first = 0, last = n - 1;
        while (now[first] == shown[first])
            ++first;
        while (now[last] == shown[last])
            --last;
        left = std::min(left, area.Left + first);
        right = std::max(right, area.Left + last);
        if (top < 0)
            top = y;
        bottom = y;
    }
    if (top < 0)
        return {};
    return {left, top, right, bottom};
}

// The writer's row source for a frame: each pixel's color index, marked kept where the
// frames already show it; the frames show every pixel of it from now on.
void FrameRow(int x, int y, int count, std::uint8_t* row, std::uint8_t* kept)
{
    const Platform::TPixel* now = CanvasRow(y) + x;
    Platform::TPixel* shown = Shown.data() + static_cast<std::size_t>(y) * OffscreenCanvas.Image.Width + x;
    Platform::TPixel lastColor = 0;  // no canvas pixel: they are all opaque
    std::uint8_t lastIndex = 0;
    for (int c = 0; c < count; ++c) {
        const Platform::TPixel pixel = now[c];
        if (pixel != lastColor) {
            lastColor = pixel;
            lastIndex = ModulGraf::GifColorIndex(Platform::FromPixel(pixel));
        }
        row[c] = lastIndex;
        kept[c] = pixel == shown[c];
        shown[c] = pixel;
    }
}

// The frame of the canvas as it is now. The first frame shows every pixel; a later one
// the changed rectangle (a single transparent pixel when nothing changed).
void AddFrame(GifAnimation::TAnimation& animation, bool first, int delay)
{
    Platform::TRect rect = first ? OffscreenCanvas.Image.Rect() : ChangedRect();
    if (rect.Empty())
        rect = {0, 0, 0, 0};
    Touched = {};
    GifAnimation::AddFrame(animation, rect.Left, rect.Top, rect.Width(), rect.Height(), delay);
}

} // namespace

std::uint64_t MemoryNeeded(const Options::TOptions& options)
{
    const std::uint64_t pixels = static_cast<std::uint64_t>(options.Width) * static_cast<std::uint64_t>(options.Height);
    const std::uint64_t images = options.Mode == Options::TMode::Animation ? 2 : 1;
    return images * 4 * pixels + MemoryBesidesPictures;
}

bool FitsIntoMemory(const Options::TOptions& options, std::uint64_t bytesLeft)
{
    return MemoryNeeded(options) <= bytesLeft;
}

std::string MemoryMessage(const Options::TOptions& options)
{
    return Translation::Fill(Translation::Tr("Headless", "Für ein Bild von %1 × %2 Bildpunkten reicht der Speicher nicht."),
                             {std::to_string(options.Width), std::to_string(options.Height)});
}

std::string OutputProblem(const std::string& name)
{
    if (name.empty() || name.back() == '/')
        return Translation::Tr("Headless", "Es fehlt der Name der Datei, in die geschrieben werden soll.");
    return OutputFile::Problem(name);
}

void SetUpScene(const Options::TOptions& options)
{
    // The answers come from the options, never from the run time's parameters.
    static char program[] = "orbiskop";
    char* parameters[] = {program};
    RunTime::SetParameters(1, parameters);
    GrafLibrary::SetDefaults();
    Orbiskop::SetDefaults();
    FensterGraf::Zoom = 1;  // no window shows the picture: it is its own size
    SharedCanvas::PrepareCanvas(OffscreenCanvas, options.Width, options.Height);
    if (OffscreenCanvas.Image.Null())
        throw std::bad_alloc();
    Orbiskop::InitScreen();
    Orbiskop::StepWaits = false;

    // The program's start, answered by the options instead of the dialog.
    Orbiskop::ShowAreas = options.Areas;
    Orbiskop::ShowVelocity = options.Velocity;
    Orbiskop::ShowKeyLine = false;  // no keys to press: a picture for slides shows none
    Orbiskop::TStartAnswers answers;
    answers.EccentricityText =
        options.HasEccentricity ? options.EccentricityText : Orbiskop::StartEccentricityText;
    answers.CompareAnswer = options.Compare ? 'j' : 'n';
    Orbiskop::StartWith(answers);
}

void Step(int steps)
{
    for (int i = 0; i < steps; ++i) {
        Orbiskop::OrbitStep();
        Progress::Step(Orbiskop::StepCount);
    }
}

void WritePicture(const Options::TOptions& options)
{
    SetUpScene(options);
    Step(options.Steps);
    ModulGraf::SaveScreenGifAs(options.OutputFile, 0, 0, Orbiskop::RightX, Orbiskop::BottomY);
}

void WriteAnimation(const Options::TOptions& options)
{
    SetUpScene(options);
    const int width = OffscreenCanvas.Image.Width, height = OffscreenCanvas.Image.Height;
    // Nothing is shown yet: 0 is no canvas pixel, so the first frame differs everywhere.
    Shown.assign(static_cast<std::size_t>(width) * height, 0);
    Touched = {};
    OffscreenCanvas.Changed = NoteChange;
    struct TStopNoting {
        ~TStopNoting()
        {
            OffscreenCanvas.Changed = nullptr;
            Shown = {};
        }
    } stop;

    ModulGraf::StartGifColors();
    GifAnimation::TJob job;
    job.RowSource = FrameRow;
    job.Palette = &ModulGraf::GifColors();
    GifAnimation::TAnimation animation;
    GifAnimation::Begin(animation, options.OutputFile, job, width, height);
    const int delay = GifAnimation::DelayHundredths(options.DelayMs);
    AddFrame(animation, true, delay);
    const int every = std::max(options.Every, 1);
    for (int step = 1; step <= options.Steps; ++step) {
        Step(1);
        if (step % every == 0 || step == options.Steps)
            AddFrame(animation, false, delay);
    }
    GifAnimation::Finish(animation);
}

int Run(const Options::TOptions& options, void (*startText)())
{
    if (const std::string problem = OutputProblem(options.OutputFile); !problem.empty()) {
        Report(problem);
        return Options::ExitBadCommandLine;
    }
    // What the text needs first: what it maps for itself counts against the process's limits
    // as well.
    if (startText)
        startText();
    const std::string memoryProblem = MemoryMessage(options);
    if (!FitsIntoMemory(options, MemoryLimit::Least(MemoryLimit::Bounds()))) {
        Report(memoryProblem);
        return Options::ExitFailure;
    }
    try {
        // The progress line goes before any message of the run: the guard clears it first.
        Progress::Begin(options.Steps);
        struct TEndProgress {
            ~TEndProgress() { Progress::End(); }
        } endProgress;
        if (options.Mode == Options::TMode::Animation)
            WriteAnimation(options);
        else
            WritePicture(options);
    } catch (const RunTime::EInOutError& error) {
        Report(error.what());
        return Options::ExitFailure;
    } catch (const std::bad_alloc&) {
        Report(memoryProblem);
        return Options::ExitFailure;
    } catch (const std::exception& error) {
        Report(RunTime::ErrorText(error));
        return Options::ExitFailure;
    }
    return Options::ExitOk;
}

} // namespace Headless
