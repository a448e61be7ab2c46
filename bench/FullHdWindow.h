// Benchmark support: the program's window and canvas as the main sequence sets them up, on a
// 1920 x 1080 screen of the offscreen platform (whose own screen is smaller), shown.
#pragma once

#include "desktop/DesktopFrontEnd.h"
#include "desktop/MainWindow.h"
#include "graphics/GrafLibrary.h"
#include "graphics/TextOutput.h"
#include "platform/Canvas.h"
#include "platform/RunTime.h"
#include "program/Orbiskop.h"

#include <QApplication>

namespace BenchSupport {

// argc must outlive the application, as QApplication's own argument.
inline QApplication& StartFullHdWindow(int& argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    DesktopFrontEnd::Install();
    RunTime::SetParameters(1, argv);
    GrafLibrary::SetDefaults();
    Orbiskop::SetDefaults();
    FensterGraf::CreateForm();
    FensterGraf::Grundfenster->setGeometry(0, 0, 1920, 1080);
    FensterGraf::ScreenWidth = 1920;
    FensterGraf::ScreenHeight = 1080;
    Platform::ResizeCanvas(*FensterGraf::Canvas, 1920, 1080);
    Kern2Graf::InitGraphics("Courier", 10, 0);
    FensterGraf::Grundfenster->show();
    return app;
}

} // namespace BenchSupport
