// Entry point: the library's defaults, the main window, the message loop.
#include "graphics/FensterGraf.h"
#include "graphics/Kern2Graf.h"
#include "graphics/KernGraf.h"
#include "platform/RunTime.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Qt has taken its own options out of argv by now.
    RunTime::SetParameters(argc, argv);

    Kern2Graf::SetTextDefaults();
    Kern2Graf::SetWorldDefaults();
    KernGraf::SetDefaults();
    FensterGraf::SetDefaults();

    FensterGraf::CreateForm();
    FensterGraf::ShowMainWindow();
    return app.exec();
}
