/*
 * Builds a running program for a test on top of StartLibrary, and examines what it draws.
 * StartProgram hands over the command line, resets library and program, makes the dialog, shows
 * the window and moves into a new directory; FirstStart then plays the dialogs within one tick.
 * The functions that look at the canvas work on the scene as these steps left it, so they come
 * after them.
 */
#include "ProgramFixture.h"
#include "desktop/CanvasImage.h"

#include "DialogScript.h"
#include "LibraryFixture.h"
#include "desktop/Eingabe.h"
#include "desktop/MainWindow.h"
#include "platform/CanvasText.h"
#include "graphics/TextOutput.h"
#include "graphics/Drawing.h"
#include "graphics/Palette.h"
#include "platform/RunTime.h"
#include "program/Orbiskop.h"

#include <QDir>
#include <QTest>
#include <QTemporaryDir>
#include <memory>

namespace TestSupport {
namespace {

// Held here so that the directory outlives StartProgram; the next start replaces it, which removes
// the earlier one with its contents.
std::unique_ptr<QTemporaryDir> WorkDir;

} // namespace

std::string StartProgram(std::vector<std::string> arguments, int width, int height)
{
    std::vector<std::string> parameters{"/usr/local/bin/orbiskop"};
    parameters.insert(parameters.end(), arguments.begin(), arguments.end());
    // These pointers lead into the strings of parameters, so that vector must be complete before
    // the loop and must not grow afterwards.
    std::vector<char*> argv;
    for (std::string& parameter : parameters)
        argv.push_back(parameter.data());
    RunTime::SetParameters(static_cast<int>(argv.size()), argv.data());

    StartLibrary(width, height);
    Orbiskop::SetDefaults();
    Eingabe::CreateForm();
    Kern2Graf::InitGraphics("Courier", 10, 0);
    FensterGraf::StartProcedure = Orbiskop::ProgramStart;
    FensterGraf::TickProcedure = FensterGraf::EmptyProcedure;  // tests tick by hand
    ShowMainWindow();

    WorkDir = std::make_unique<QTemporaryDir>();
    QDir::setCurrent(WorkDir->path());
    return WorkDir->path().toStdString();
}

void FirstStart(std::vector<std::string> answers)
{
    // Queued before the tick, because the tick does not return until the dialogs it opens have
    // been answered.
    AnswerDialogs(std::move(answers));
    Orbiskop::ProgramTick();
    // The main window gets the focus back from the closed dialog through the event loop.
    (void)QTest::qWaitForWindowActive(FensterGraf::Grundfenster, 2000);
}

int CountPixels(int colorIndex, int top, int bottom)
{
    return CountPixels(CanvasImage::View(FensterGraf::Canvas->Image), colorIndex, top, bottom);
}

int CountPixels(const QImage& image, int colorIndex, int top, int bottom)
{
    if (bottom < 0)
        bottom = image.height() - 1;
    const QRgb color = Platform::ToPixel(KernGraf::ColorTable[static_cast<std::size_t>(colorIndex)]);
    int count = 0;
    for (int y = top; y <= bottom; ++y) {
        // Rows are read as 32-bit pixels, so the image needs a 32-bit format. The top byte is set
        // to FF before comparing, so that a pixel's alpha plays no part.
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            count += (row[x] | 0xFF000000u) == color;
    }
    return count;
}

QImage WithoutFigures()
{
    using Orbiskop::PlanetPixelX, Orbiskop::PlanetPixelY, Orbiskop::SunPixelX, Orbiskop::SunPixelY;
    // Drawing the same shapes twice in exclusive-or mode restores the pixels, so one call erases
    // the figures and the next brings them back. Positions must not change between the two calls.
    const auto toggle = [] {
        KernGraf::SetPenMode(Platform::pmXor);
        KernGraf::DrawLine(SunPixelX, SunPixelY, PlanetPixelX, PlanetPixelY, KernGraf::White);
        KernGraf::SetFillColor(255, KernGraf::Yellow, KernGraf::Yellow);
        KernGraf::DrawCircle(PlanetPixelX, PlanetPixelY, 10, 10);
        Orbiskop::ToggleVelocityArrow();
    };
    toggle();
    // A deep copy, so that the second toggle does not reach the returned picture.
    QImage picture = CanvasImage::View(FensterGraf::Canvas->Image).copy();
    toggle();
    return picture;
}

QRect KeyLineArea()
{
    const std::string& keys = Orbiskop::HelpLine();
    const Platform::TCanvas& canvas = *SharedCanvas::Canvas;
    const int height = Platform::TextHeight(canvas, keys);
    // The line ends one character height above BottomY: with BottomY 767 and both heights 16, it
    // covers rows 735 to 750.
    return {0, Orbiskop::BottomY - Kern2Graf::CharHeight - height, Platform::TextWidth(canvas, keys), height};
}

} // namespace TestSupport
