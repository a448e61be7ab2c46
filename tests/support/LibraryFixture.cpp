#include "LibraryFixture.h"

#include "graphics/FensterGraf.h"
#include "graphics/Kern2Graf.h"
#include "graphics/KernGraf.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>

namespace TestSupport {

void StartLibrary(int width, int height)
{
    Kern2Graf::SetTextDefaults();
    Kern2Graf::SetWorldDefaults();
    KernGraf::SetDefaults();
    FensterGraf::SetDefaults();
    FensterGraf::ProgramName = "orbiskop";

    delete FensterGraf::Grundfenster;
    FensterGraf::CreateForm();
    FensterGraf::Grundfenster->setGeometry(0, 0, width, height);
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

void ProcessEvents(int ms)
{
    QElapsedTimer clock;
    clock.start();
    do
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    while (clock.elapsed() < ms);
}

} // namespace TestSupport
