// Orbiskop in a web page: the desktop's program, its library and its GIF writer compiled to
// WebAssembly, with the page (web/page.js) as its front end. The page calls these functions:
// WebTexts and WebStart once, WebTick from its timer, WebKey for every key, WebInfoText for a
// file given to it; the rest answer the page's controls and its tests.
#include "graphics/FensterGraf.h"
#include "graphics/GrafLibrary.h"
#include "graphics/KeyQueue.h"
#include "graphics/Snapshot.h"
#include "platform/Canvas.h"
#include "platform/Color.h"
#include "platform/FrontEnd.h"
#include "platform/RunTime.h"
#include "program/Orbiskop.h"
#include "platform/Win1252.h"
#include "web/Page.h"
#include "web/PageTexts.h"
#include "web/WebAnimation.h"
#include "web/PagePixels.h"
#include "web/WebFrontEnd.h"
#include "web/WebOptions.h"

#include <emscripten.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdint>
#include <string>
#include <vector>

namespace {

Platform::TCanvas PageCanvas;
std::string Returned;  // the text a function gives the page, alive until the next call

const char* Give(std::string text)
{
    Returned = std::move(text);
    return Returned.c_str();
}

} // namespace

extern "C" {

// The page's texts in the language of the run, as JSON: the language comes from ?lang= or,
// without it, from the browser's languages (comma-separated, in order of preference).
EMSCRIPTEN_KEEPALIVE const char* WebTexts(const char* query, const char* languages)
{
    WebOptions::ChooseLanguage(query, languages);
    return Give(PageTexts::Json());
}

// Starts the run in a drawing area of width x height device pixels, scale of them to the
// page's own pixel each way (the display's scale factor, as a whole number): "" when it runs,
// else the refusal of the address's options, in the language of the run.
EMSCRIPTEN_KEEPALIVE const char* WebStart(int width, int height, int scale, const char* query)
{
    scale = std::max(scale, 1);
    std::string refusal;
    if (!WebOptions::Read(query, width / scale, height / scale, refusal))
        return Give(refusal);
    WebFrontEnd::Install();
    GrafLibrary::SetDefaults();
    Orbiskop::SetDefaults();
    WebOptions::Apply();
    // The desktop's rule in the page's own pixels, as the desktop takes it in its own (after
    // the display's scale factor); each of them is scale x scale device pixels.
    const int zoom = WebOptions::Zoom(width / scale, height / scale) * scale;
    SharedCanvas::Zoom = zoom;
    SharedCanvas::PrepareCanvas(PageCanvas, width / zoom, height / zoom);
    PagePixels::Attach(PageCanvas);
    PageCanvas.Changed = PagePixels::Touched;
    Page::SetPictureSize(width / zoom, height / zoom, zoom);
    Orbiskop::InitScreen();
    // The first initialisation now rather than at the first tick, so that the address's
    // presets stand over its own.
    Orbiskop::FirstInit();
    WebOptions::PresetAnswers();
    // The step's wait is the page's timer: the tick returns, and the next comes StepDelay later.
    Orbiskop::StepWaits = false;
    FensterGraf::StartProcedure = Orbiskop::ProgramStart;
    FensterGraf::TickProcedure = Orbiskop::ProgramTick;
    return Give("");
}

EMSCRIPTEN_KEEPALIVE int WebTick()
{
    return WebFrontEnd::Tick();
}

// A key-down event: the virtual-key number with Shift (1), Ctrl (2) and Alt (4), then the
// key's character (Unicode), 0 for none.
EMSCRIPTEN_KEEPALIVE void WebKey(int keyCode, int shift, int character)
{
    std::uint16_t key = static_cast<std::uint16_t>(keyCode);
    FensterGraf::OnKeyDown(key, static_cast<FensterGraf::TShiftState>(shift));
    // Keys with a code of their own give no character (the page gives none for them either,
    // nor for a key held with Alt alone), as the desktop's window does.
    if (character != 0 && !FensterGraf::IsSpecialKey(key)) {
        char ch = Win1252::Encode(static_cast<char32_t>(character));
        FensterGraf::OnKeyPressed(ch);
    }
}

EMSCRIPTEN_KEEPALIVE void WebInfoText(const char* bytes, int size)
{
    WebFrontEnd::TakeInfoText(std::string(bytes, static_cast<std::size_t>(size)));
}

EMSCRIPTEN_KEEPALIVE int WebSingleStepOn()
{
    return Orbiskop::RunState.SingleStep ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int WebStepCount()
{
    return Orbiskop::StepCount;
}

EMSCRIPTEN_KEEPALIVE int WebStepDelay()
{
    return Orbiskop::StepDelay;
}

// For the tests and the benchmark: the rows of the text line at the picture's bottom (drawn
// by the browser's font, so they may differ from the desktop's), the pixels that show a
// swept area's color, and the median time [ms] of writing the snapshot, repeat times.
EMSCRIPTEN_KEEPALIVE int WebTextRows()
{
    // The scene writes its line with the cell's bottom CharHeight above BottomY; a desktop
    // font's cell may be a few pixels higher than the page's.
    return (Orbiskop::RightX >= 0 ? SharedCanvas::ScreenHeight - (Orbiskop::BottomY - 2 * SharedCanvas::CharHeight) : 0) + 4;
}

EMSCRIPTEN_KEEPALIVE int WebAreaPixels()
{
    int count = 0;
    const Platform::TPixel first = Platform::ToPixel(Orbiskop::AreaColors[0]);
    const Platform::TPixel second = Platform::ToPixel(Orbiskop::AreaColors[1]);
    for (int y = 0; y < PageCanvas.Image.Height; ++y)
        for (const Platform::TPixel* p = PageCanvas.Image.Row(y), *end = p + PageCanvas.Image.Width; p != end; ++p)
            count += *p == first || *p == second;
    return count;
}

EMSCRIPTEN_KEEPALIVE double WebTimeSnapshot(int repeat)
{
    const auto written = FrontEnd::Current.FileWritten;
    FrontEnd::Current.FileWritten = [](const std::string& path) { std::remove(path.c_str()); };
    std::vector<double> times;
    for (int i = 0; i < repeat; ++i) {
        const auto start = std::chrono::steady_clock::now();
        ModulGraf::SaveScreenGifAs("/timed.gif", 0, 0, Orbiskop::RightX, Orbiskop::BottomY);
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    FrontEnd::Current.FileWritten = written;
    std::sort(times.begin(), times.end());
    return times.empty() ? 0.0 : times[times.size() / 2];
}

// The animation export: the running instance's settings, and the export made by another.
EMSCRIPTEN_KEEPALIVE const char* WebAnimationSettings()
{
    return Give(WebAnimation::Settings());
}

EMSCRIPTEN_KEEPALIVE int WebMakeAnimation(const char* settings)
{
    return WebAnimation::Make(settings);
}

} // extern "C"
