// Orbiskop: a planet on a Kepler ellipse, for the classroom. The main sequence sets the
// library's defaults, creates the two windows, prepares the screen, hands the program's two
// procedures to the timer's slots and runs the message loop.
#include "graphics/Eingabe.h"
#include "graphics/FensterGraf.h"
#include "graphics/Kern2Graf.h"
#include "graphics/ModulGraf.h"
#include "platform/RunTime.h"
#include "platform/WindowSystem.h"
#include "platform/Win1252.h"
#include "program/Orbiskop.h"

#include <QApplication>
#include <cstdio>
#include <cstring>

namespace {

constexpr int ExitBadArgument = 2;

const char* const Usage =
    "Aufruf: orbiskop [EXZENTRIZITÄT]\n"
    "\n"
    "Zeigt einen Planeten auf einer Keplerellipse um die Sonne, zeichnet seine Bahn und ab\n"
    "dem zweiten Umlauf alle 1/20 Umlauf einen Fahrstrahl (Flächensatz).\n"
    "\n"
    "  EXZENTRIZITÄT  Zahl mit -1 < e < 1 (zum Beispiel 0.5); ohne sie fragt das\n"
    "                 Programm danach.\n"
    "  --help         diese Hilfe zeigen\n"
    "  --version      die Version zeigen\n"
    "\n"
    "Tasten: p Pause, e Einzelschritt, s Bild speichern (GIF), Pfeil links langsamer,\n"
    "Pfeil rechts schneller, Esc neue Eingabe, Strg+C Programmende.\n";

// --help and --version need no display, so they are answered before Qt starts.
bool AnswerInformationOption(int argc, char** argv)
{
    if (argc < 2)
        return false;
    if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
        std::fputs(Usage, stdout);
        return true;
    }
    if (std::strcmp(argv[1], "--version") == 0) {
        std::printf("orbiskop %s\n", ORBISKOP_VERSION);
        return true;
    }
    return false;
}

// The eccentricity argument (what is left once Qt has taken its own options) is checked
// before any window exists; a bad one never opens one.
bool EccentricityArgumentValid()
{
    if (RunTime::ParamCount() == 0)
        return true;
    double e = 0.0;
    int errorPos = 0;
    ModulGraf::StrToReal(RunTime::ParamStr(1), e, errorPos);
    if (errorPos == 0 && Orbiskop::EccentricityAllowed(e))
        return true;
    std::fprintf(stderr,
                 "orbiskop: Ungültige Exzentrizität „%s“: erwartet wird eine Zahl mit "
                 "-1 < e < 1, zum Beispiel 0.5.\n",
                 Win1252::ToUtf8(RunTime::ParamStr(1)).c_str());
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    if (AnswerInformationOption(argc, argv))
        return 0;

    Platform::PrepareWindowSystem();
    QApplication app(argc, argv);
    // Qt has taken its own options out of argv by now.
    RunTime::SetParameters(argc, argv);
    if (!EccentricityArgumentValid())
        return ExitBadArgument;

    FensterGraf::SetLibraryDefaults();
    Orbiskop::SetDefaults();

    FensterGraf::CreateForm();
    Eingabe::CreateForm();
    Kern2Graf::InitGraphics("Courier", 10, 0);
    FensterGraf::StartProcedure = Orbiskop::ProgramStart;
    FensterGraf::TickProcedure = Orbiskop::ProgramTick;

    FensterGraf::ShowMainWindow();
    return app.exec();
}
