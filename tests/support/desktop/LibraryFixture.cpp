/*
 * Puts the library back to its defaults with a new main window and a white canvas, and runs Qt's
 * event loop for tests that have to wait.
 */
#include "LibraryFixture.h"

#include "desktop/MainWindow.h"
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
    FensterGraf::ZoomRequest = zoom;
    FensterGraf::CreateForm();
    // The window is measured in window pixels, the canvas below in picture pixels: 400 x 300 at
    // zoom 2 gives an 800 x 600 window over a 400 x 300 canvas.
    FensterGraf::Grundfenster->setGeometry(0, 0, width * zoom, height * zoom);
    FensterGraf::ScreenWidth = width;
    FensterGraf::ScreenHeight = height;
    Platform::ResizeCanvas(*FensterGraf::Canvas, width, height);
    Platform::Fill(FensterGraf::Canvas->Image, Platform::ToPixel(Platform::clWhite));
}

void ShowMainWindow()
{
    FensterGraf::Grundfenster->show();
    FensterGraf::ActivateMainWindow();
    (void)QTest::qWaitForWindowActive(FensterGraf::Grundfenster, 2000);
}

void ProcessEvents(int ms)
{
    QElapsedTimer clock;
    clock.start();
    do
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    while (clock.elapsed() < ms);
}

bool ProcessEventsUntil(const std::function<bool()>& done, int ms)
{
    QElapsedTimer clock;
    clock.start();
    // A condition that already holds returns without handling any event.
    while (!done() && clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    // Asked again, so that a condition met by the last round of events counts even when the time
    // has run out.
    return done();
}

} // namespace TestSupport
