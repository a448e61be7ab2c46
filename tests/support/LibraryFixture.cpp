/*
 * Rebuilds the main window and its canvas at a given size on each StartLibrary call, and runs Qt's
 * event loop for callers that wait.
 */
#include "LibraryFixture.h"

#include "graphics/FensterGraf.h"
#include "graphics/GrafLibrary.h"
#include "graphics/WorldCoordinates.h"
#include "graphics/TextOutput.h"
#include "graphics/Palette.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <cstdio>

namespace TestSupport {

void StartLibrary(int width, int height, int zoom)
{
    GrafLibrary::SetDefaults();
    FensterGraf::ProgramName = "orbiskop";

    delete FensterGraf::Grundfenster;
    // The window reads the zoom while it is created, so the request must precede CreateForm.
    FensterGraf::ZoomRequest = zoom;
    FensterGraf::CreateForm();
    // The window is sized in zoomed pixels, screen and canvas in unzoomed ones: 100 x 50 at zoom 2
    // gives a 200 x 100 window.
    FensterGraf::Grundfenster->setGeometry(0, 0, width * zoom, height * zoom);
    FensterGraf::ScreenWidth = width;
    FensterGraf::ScreenHeight = height;
    Platform::ResizeCanvas(*FensterGraf::Canvas, width, height);
    FensterGraf::Canvas->Image.fill(Qt::white);
}

void ShowMainWindow()
{
    FensterGraf::Grundfenster->show();
    FensterGraf::ActivateMainWindow();
    (void)QTest::qWaitForWindowActive(FensterGraf::Grundfenster, 2000);
}

std::string Hex(Platform::TColor color)
{
    char text[16];
    std::snprintf(text, sizeof text, "$%06X", static_cast<unsigned>(color));
    return text;
}

void ProcessEvents(int ms)
{
    QElapsedTimer clock;
    clock.start();
    // Events are processed at least once, even when ms is 0.
    do
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    while (clock.elapsed() < ms);
}

} // namespace TestSupport
