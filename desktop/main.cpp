// Orbiskop: a planet on a Kepler ellipse, for the classroom. The main sequence reads the
// command line before any window system starts, answers --help and --version, and for the
// window sets the library's defaults, creates the two windows, prepares the screen, hands the
// program's two procedures to the timer's slots and runs the message loop.
#include "desktop/DesktopFrontEnd.h"
#include "desktop/Eingabe.h"
#include "desktop/MainWindow.h"
#include "desktop/Notices.h"
#include "desktop/PicturesFolder.h"
#include "desktop/QtMessages.h"
#include "desktop/Screens.h"
#include "desktop/WindowFailure.h"
#include "desktop/WindowSystem.h"
#include "base/ErrorReason.h"
#include "base/Translation.h"
#include "graphics/GrafLibrary.h"
#include "platform/Language.h"
#include "platform/RunTime.h"
#include "program/Folder.h"
#include "program/Headless.h"
#include "program/Options.h"
#include "program/Orbiskop.h"

#include <QApplication>
#include <QGuiApplication>
#include <QRect>
#include <memory>
#include <QScreen>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Qt on its offscreen platform, only for the fonts of pictures made without a screen.
std::unique_ptr<QGuiApplication> OffscreenApplication;

// The offscreen platform whatever the environment says, and no platform theme (some would
// talk to a desktop): nothing connects to a display.
void StartOffscreen()
{
    if (QCoreApplication::instance() != nullptr)
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QPA_OFFSCREEN_NO_GLX", "1");
    qunsetenv("QT_QPA_PLATFORMTHEME");
    static int argc = 1;
    static char name[] = "orbiskop";
    static char* argv[] = {name, nullptr};
    OffscreenApplication = std::make_unique<QGuiApplication>(argc, argv);
}

// When no window system can be started, Qt ends with a fatal message and an abort; the user
// gets a message in the language of the run naming what was given, and status 1, instead.
[[noreturn]] void NoWindowSystem(const std::vector<QtMessages::THeld>& held, const QString& fatalText)
{
    std::fprintf(stderr, "orbiskop: %s\n",
                 WindowFailure::Message(Options::Current.ToolkitArguments, held, fatalText).c_str());
    std::_Exit(Options::ExitFailure);
}

// When the X server or the Wayland compositor ends under the running program, Qt says so in a
// warning and ends the process at once, silently for the user, whose messages it holds. The
// user is told in the language of the run, with Qt's words after it, and the end is status 1
// without running any destructor (Qt's exit would tear down the toolkit's statics under the
// open windows).
void EndWhenDisplayLost(const QString& text)
{
    if (!Platform::SaysDisplayLost(text))
        return;
    std::fprintf(stderr, "orbiskop: %s\n", WindowFailure::DisplayLost().c_str());
    QtMessages::ShowHeld();
    std::fflush(stderr);
    std::_Exit(Options::ExitFailure);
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
    QtMessages::Hold(NoWindowSystem);
    QApplication app(toolkitArgc, toolkitArgv.data());
    // Connected: from now on a fatal message of Qt ends the program as Qt would, and the loss
    // of the display is told before Qt ends it.
    QtMessages::Hold(nullptr, EndWhenDisplayLost);

    // The screen of --screen, one that exists; refused with the list of those there are.
    if (!Options::Current.Screen.empty()) {
        QScreen* chosen = Screens::Find(Options::Current.Screen);
        if (!chosen) {
            std::fprintf(stderr, "orbiskop: %s\n", Screens::NoSuchScreen(Options::Quoted(Options::Current.Screen)).c_str());
            return Options::ExitBadCommandLine;
        }
        Screens::Choose(chosen);
    }

    // A zoom whose picture would be too small for the scene is refused before any window shows.
    const QRect screen = FensterGraf::ScreenGeometry();
    if (Options::Current.Zoom > FensterGraf::LargestZoom(screen.width(), screen.height())) {
        std::fprintf(stderr, "orbiskop: %s\n",
                     FensterGraf::ZoomTooLarge(Options::Current.Zoom, screen.width(), screen.height()).c_str());
        return Options::ExitBadCommandLine;
    }

    // Qt's widgets do not work on a display of too few colours (the first question's line edit
    // crashes): refused before any window exists.
    if (const QScreen* shown = Screens::Chosen(); shown && !Platform::ScreenDepthSuffices(*shown)) {
        std::fprintf(stderr, "orbiskop: %s\n", WindowFailure::TooFewColors(shown->depth()).c_str());
        return Options::ExitFailure;
    }

    // The run time's parameters are the program path and the positional arguments, as if
    // the program's options had been taken out like Qt's.
    std::vector<char*> parameters{programPath};
    for (std::string& argument : Options::Current.Positional)
        parameters.push_back(argument.data());
    RunTime::SetParameters(static_cast<int>(parameters.size()), parameters.data());

    GrafLibrary::SetDefaults();
    Orbiskop::SetDefaults();
    // The run's folder: given, the pictures folder's subfolder (the menu's start), or the
    // current one.
    if (!Options::Current.Folder.empty())
        Folder::Path = Options::Current.Folder;
    else if (Options::Current.PicturesFolder)
        Folder::Path = PicturesFolder::OrbiskopSubfolder();
    FensterGraf::ZoomRequest = Options::Current.Zoom;  // the window reads it when created
    Notices::Enabled = Options::Current.Notices;
    Orbiskop::ShowAreas = Options::Current.Areas;
    Orbiskop::ShowVelocity = Options::Current.Velocity;

    DesktopFrontEnd::Install();
    FensterGraf::CreateForm();
    Eingabe::CreateForm();
    Orbiskop::InitScreen();
    FensterGraf::StartProcedure = Orbiskop::ProgramStart;
    FensterGraf::TickProcedure = Orbiskop::ProgramTick;

    FensterGraf::ShowMainWindow();
    const int status = app.exec();
    if (status != Options::ExitOk)
        QtMessages::ShowHeld();
    return status;
}

// The help and the version go to standard output. A write that fails there (a full disk, a
// closed terminal) ends the run with status 1 and the system's reason, not as a success.
int Print(const std::string& text)
{
    if (std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0)
        return Options::ExitOk;
    const int error = errno;
    std::fprintf(stderr, "orbiskop: %s\n",
                 Translation::Fill(Translation::Tr("Options", "Die Ausgabe lässt sich nicht schreiben: %1."),
                                   {ErrorReason::Text(error)})
                     .c_str());
    return Options::ExitFailure;
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    // The language comes first: every message, the parse's refusals too, speaks it.
    Language::TLanguage language = Language::FromSystem();
    Language::FromCode(Options::LanguageRequest(arguments), language);
    if (!Language::Use(language))
        std::fprintf(stderr, "orbiskop: %s\n", Language::MissingCatalogueMessage(language).c_str());

    std::string message;
    if (!Options::Parse(arguments, Options::Current, message)) {
        std::fprintf(stderr, "orbiskop: %s\n", message.c_str());
        return Options::ExitBadCommandLine;
    }
    switch (Options::Current.Mode) {
    case Options::TMode::Help:
        return Print(Options::HelpText());
    case Options::TMode::Version:
        return Print(std::string("orbiskop ") + ORBISKOP_VERSION + "\n");
    case Options::TMode::Picture:
    case Options::TMode::Animation: {
        // Pictures and animations are made here, without any window system. What Qt said
        // about the environment matters only when the file could not be made.
        QtMessages::Hold();
        DesktopFrontEnd::Install();
        const int status = Headless::Run(Options::Current, StartOffscreen);
        OffscreenApplication.reset();
        if (status != Options::ExitOk)
            QtMessages::ShowHeld();
        return status;
    }
    case Options::TMode::Interactive:
        break;
    }
    return RunWindow(argv[0]);
}
