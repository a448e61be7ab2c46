// Orbiskop: a planet on a Kepler ellipse, for the classroom. The main sequence reads the
// command line before any window system starts, answers --help and --version, and for the
// window sets the library's defaults, creates the two windows, prepares the screen, hands the
// program's two procedures to the timer's slots and runs the message loop.
#include "graphics/Eingabe.h"
#include "graphics/FensterGraf.h"
#include "graphics/Notices.h"
#include "platform/RunTime.h"
#include "platform/WindowSystem.h"
#include "program/Headless.h"
#include "program/Options.h"
#include "program/Orbiskop.h"

#include <QApplication>
#include <QByteArray>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Qt's messages while it connects to the window system are held back: when no display can
// be opened, Qt ends with a fatal message and an abort, and the user gets a German message
// and status 1 instead; when it can, the held messages are shown as Qt would have.
std::vector<QByteArray> HeldMessages;

std::string Described(const char* variable)
{
    const char* value = std::getenv(variable);
    if (value == nullptr || *value == '\0')
        return std::string(variable) + " ist nicht gesetzt";
    return std::string(variable) + "=" + Options::Quoted(value);
}

void WhileConnecting(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        std::fprintf(stderr,
                     "orbiskop: Keine Anzeige erreichbar: das Fenster kann nicht geöffnet werden "
                     "(%s, %s). Ein Bild ohne Bildschirm schreibt orbiskop --picture DATEI.gif.\n",
                     Described("DISPLAY").c_str(), Described("WAYLAND_DISPLAY").c_str());
        std::_Exit(Options::ExitFailure);
    }
    HeldMessages.push_back(qFormatLogMessage(type, context, text).toLocal8Bit());
}

int RunWindow(char* programPath)
{
    // QApplication sees only Qt's own options; it keeps references to its argc and argv.
    std::vector<char*> toolkitArgv{programPath};
    for (std::string& argument : Options::Current.ToolkitArguments)
        toolkitArgv.push_back(argument.data());
    int toolkitArgc = static_cast<int>(toolkitArgv.size());
    toolkitArgv.push_back(nullptr);

    Platform::PrepareWindowSystem();
    const QtMessageHandler previous = qInstallMessageHandler(WhileConnecting);
    QApplication app(toolkitArgc, toolkitArgv.data());
    qInstallMessageHandler(previous);
    for (const QByteArray& message : HeldMessages)
        std::fprintf(stderr, "%s\n", message.constData());
    HeldMessages.clear();

    // The run time's parameters are the program path and the positional arguments, as if
    // the program's options had been taken out like Qt's.
    std::vector<char*> parameters{programPath};
    for (std::string& argument : Options::Current.Positional)
        parameters.push_back(argument.data());
    RunTime::SetParameters(static_cast<int>(parameters.size()), parameters.data());

    FensterGraf::SetLibraryDefaults();
    Orbiskop::SetDefaults();
    static_assert(Options::MaxZoom == FensterGraf::MaxZoom, "the window shows every zoom --zoom allows");
    FensterGraf::ZoomRequest = Options::Current.Zoom;  // the window reads it when created
    Notices::Enabled = Options::Current.Notices;
    Orbiskop::ShowAreas = Options::Current.Areas;

    FensterGraf::CreateForm();
    Eingabe::CreateForm();
    Orbiskop::InitScreen();
    FensterGraf::StartProcedure = Orbiskop::ProgramStart;
    FensterGraf::TickProcedure = Orbiskop::ProgramTick;

    FensterGraf::ShowMainWindow();
    return app.exec();
}

} // namespace

int main(int argc, char** argv)
{
    std::string message;
    if (!Options::Parse(std::vector<std::string>(argv + 1, argv + argc), Options::Current, message)) {
        std::fprintf(stderr, "orbiskop: %s\n", message.c_str());
        return Options::ExitBadCommandLine;
    }
    switch (Options::Current.Mode) {
    case Options::TMode::Help:
        std::fputs(Options::HelpText(), stdout);
        return Options::ExitOk;
    case Options::TMode::Version:
        std::printf("orbiskop %s\n", ORBISKOP_VERSION);
        return Options::ExitOk;
    case Options::TMode::Picture:
    case Options::TMode::Animation:
        // Pictures and animations are made here, without any window system.
        return Headless::Run(Options::Current);
    case Options::TMode::Interactive:
        break;
    }
    return RunWindow(argv[0]);
}
