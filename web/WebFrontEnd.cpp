// The front end's slots for the page. Strings cross to the page as UTF-8; the program's own
// are Windows-1252. The page never waits on the program: a question and a message box that
// is waited for put the tick aside (Page::Ask) until the page answers.
#include "web/WebFrontEnd.h"

#include "graphics/Drawing.h"
#include "graphics/FensterGraf.h"
#include "platform/Canvas.h"
#include "platform/Color.h"
#include "platform/FrontEnd.h"
#include "graphics/KeyQueue.h"
#include "platform/Win1252.h"
#include "program/Orbiskop.h"
#include "web/Page.h"
#include "web/PagePixels.h"

#include <algorithm>
#include <cstdio>
#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

namespace WebFrontEnd {

bool NoticesShown = true;

namespace {

bool SleepingForKey = false;  // SleepUntilKey was called in this tick
bool Asking = false;          // a question is open

void ShowTouched(bool)
{
    PagePixels::Show();
}

void SleepUntilKey()
{
    if (!FensterGraf::KeyPressed())
        SleepingForKey = true;
}

void WakeForKey()
{
    SleepingForKey = false;
}

// The step's wait is the page's timer (Orbiskop::StepWaits is off); a wait asked for anyway
// returns at once: the page's main thread never blocks.
void TakeEvents(int) {}

bool WindowActive()
{
    return Page::Active();
}

void ActivateWindow() {}

std::string Ask(const std::string& prompt, const std::string& preset)
{
    PagePixels::Show();  // the info text and the cleared screen above the question
    Asking = true;
    struct Asked {
        ~Asked() { Asking = false; }
    } asked;
    return Win1252::FromUtf8(Page::Ask(Win1252::ToUtf8(prompt), Win1252::ToUtf8(preset)));
}

void ShowNotice(const std::string& text, bool timed)
{
    if (NoticesShown)
        Page::ShowNotice(text, timed);
}

void HideNotice()
{
    Page::HideNotice();
}

void ShowError(const std::string& text, bool wait)
{
    if (wait)
        Page::ShowMessageAndWait(text);
    else
        Page::ShowMessage(text);
}

// Measured texts: the program measures the same few again and again (a character cell, its
// help line), and each measure is a call into the page.
using TTextKey = std::tuple<std::string, int, bool, bool>;
std::map<TTextKey, Page::TTextCell> Measured;

Page::TTextCell Cell(const Platform::TFont& font, const std::string& utf8)
{
    const TTextKey key{utf8, font.PixelHeight, font.Bold, font.FixedPitch};
    const auto found = Measured.find(key);
    if (found != Measured.end())
        return found->second;
    if (Measured.size() > 256)
        Measured.clear();
    const Page::TTextCell cell = Page::Measure(utf8, std::max(font.PixelHeight, 1), font.Bold, font.FixedPitch);
    Measured.emplace(key, cell);
    return cell;
}

FrontEnd::TTextSize MeasureText(const Platform::TFont& font, const std::string& text)
{
    const Page::TTextCell cell = Cell(font, Win1252::ToUtf8(text));
    return {cell.Width, cell.Height, cell.Ascent};
}

void DrawText(Platform::TCanvas& canvas, int x, int y, const Platform::TRect& cell, const std::string& text)
{
    const std::string utf8 = Win1252::ToUtf8(text);
    const Page::TTextCell size = Cell(canvas.Font, utf8);
    if (size.Width <= 0 || size.Height <= 0)
        return;
    std::vector<std::uint8_t> mask(static_cast<std::size_t>(size.Width) * size.Height);
    Page::Rasterise(utf8, std::max(canvas.Font.PixelHeight, 1), canvas.Font.Bold, canvas.Font.FixedPitch, size,
                    mask.data());
    const Platform::TRect area = Platform::Intersected(
        Platform::Intersected(cell, Platform::RectOfSize(x, y, size.Width, size.Height)), canvas.Image.Rect());
    const Platform::TPixel ink = Platform::ToPixel(canvas.Font.Color);
    for (int row = area.Top; row <= area.Bottom; ++row) {
        const std::uint8_t* marks = mask.data() + static_cast<std::size_t>(row - y) * size.Width;
        Platform::TPixel* pixels = canvas.Image.Row(row);
        for (int column = area.Left; column <= area.Right; ++column)
            if (marks[column - x])
                pixels[column] = ink;
    }
}

// A snapshot written whole: offered as a download by its name, then removed from the
// module's memory file system.
void FileWritten(const std::string& path)
{
    Page::DownloadFile(path, "image/gif");
}

} // namespace

void Install()
{
    FrontEnd::TFrontEnd page = FrontEnd::Defaults();
    page.ShowTouched = ShowTouched;
    page.SleepUntilKey = SleepUntilKey;
    page.WakeForKey = WakeForKey;
    page.TakeEvents = TakeEvents;
    page.WindowActive = WindowActive;
    page.ActivateWindow = ActivateWindow;
    page.Ask = Ask;
    page.ShowNotice = ShowNotice;
    page.HideNotice = HideNotice;
    page.ShowError = ShowError;
    page.MeasureText = MeasureText;
    page.DrawText = DrawText;
    page.FileWritten = FileWritten;
    FrontEnd::Current = page;
}

int Tick()
{
    SleepingForKey = false;
    const std::int32_t stepsBefore = Orbiskop::StepCount;
    FensterGraf::Tick();
    if (SleepingForKey && !FensterGraf::KeyPressed())
        return -1;
    if (Orbiskop::StepCount != stepsBefore)
        return Orbiskop::StepDelay;
    return 1;
}

void TakeInfoText(const std::string& bytes)
{
    // The program reads its info text from the current folder, which in the page is the
    // module's memory file system: the file given is put there under the program's name.
    const std::string name = Orbiskop::BaseName + ".txt";
    if (std::FILE* file = std::fopen(name.c_str(), "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
    // The listing comes before the questions; while one is open, the text is listed over
    // the cleared screen at once, as a start would list it.
    if (Asking) {
        KernGraf::ClearScreen();
        Orbiskop::ShowInfoText();
        PagePixels::Show();
    }
}

} // namespace WebFrontEnd
