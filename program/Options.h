// The program's command line: what the user asked for (a window, a picture, an animation,
// the help, the version) and every option's value, read once before any window system
// starts. A refusal is a message in the language of the run; nothing here touches a file or a
// display.
#pragma once

#include "gif/GIF.h"
#include "gif/GifAnimation.h"
#include "graphics/FensterGraf.h"

#include <string>
#include <string_view>
#include <vector>

namespace Options {

enum class TMode { Interactive, Picture, Animation, Help, Version };

// Bounds of the options' values, as --help states them: the window's own for the zoom, and
// a picture file no smaller than a zoom may leave the window's picture.
constexpr int MinZoom = 1, MaxZoom = FensterGraf::MaxZoom;
constexpr int MaxSteps = 1000000;                   // 2500 revolutions
constexpr int MaxEvery = MaxSteps;
constexpr int MinWidth = FensterGraf::MinPictureWidth, MinHeight = FensterGraf::MinPictureHeight;  // [pixels]
constexpr int MaxSide = GIF::MaxSide;               // the GIF format's limit [pixels]
constexpr int MinDelayMs = 10 * GifAnimation::MinDelay;  // GIF plays 0 and 1 hundredths as 10
constexpr int MaxDelayMs = 655350;                  // 65535 hundredths, the GIF field's limit

struct TOptions {
    TMode Mode = TMode::Interactive;
    bool HasEccentricity = false;
    std::string EccentricityText;   // the argument exactly as typed (Windows-1252, as RunTime::ParamStr gives it)
    double Eccentricity = 0.5;      // read as the dialog reads it (decimal comma counts as a point)
    int Zoom = 0;                   // 0: from the screen's size; 1..8 given by --zoom N
    std::string Screen;             // --screen N or NAME, as given; "" the primary screen
    bool Notices = true;            // --no-notices turns on-screen notices off
    bool Areas = false;             // --areas: the swept areas filled, on the screen and in files
    bool Velocity = false;          // --velocity: the velocity arrow, on the screen and in files
    std::string OutputFile;         // FILE of --picture FILE / --animation FILE, bytes as the system gave them
    int Steps = 800;                // --steps N
    int Every = 2;                  // --every K (animation: a frame every K steps)
    int Width = 1920, Height = 1080;// --size WxH (picture/animation)
    bool Compare = false;           // --compare (picture/animation: comparison body shown; page: preset yes)
    int DelayMs = 40;               // --delay MS (animation frame delay)
    std::string Language;           // --lang: "de", "en", or "" for the system's language
    std::string Folder;             // --folder DIR, bytes as the system gave them; "" none
    bool PicturesFolder = false;    // --pictures-folder: the Orbiskop subfolder of the pictures folder

    // The arguments that are neither the program's options nor Qt's: at most the
    // eccentricity, bytes as the system gave them. They become RunTime's parameters.
    std::vector<std::string> Positional;
    // Qt's own options (-platform NAME, -display NAME, -style NAME, ...) with their values,
    // in their order, for QApplication; the program reads nothing from them.
    std::vector<std::string> ToolkitArguments;
};

extern TOptions Current;

// Parses the arguments after the program path, bytes as the system passes them (normally
// UTF-8). On failure returns false and sets message to a text in the language of the run
// (UTF-8, one line, no program name); options keeps what was read up to there.
bool Parse(const std::vector<std::string>& arguments, TOptions& options, std::string& message);

// The same choices from a web page's address: the query (with or without its "?") of names
// of the options without their dashes, a value after "=", %XX and + as in every address:
// ?e=0.7&compare&areas&zoom=2&lang=en. e is the eccentricity; only the options a page can
// take are known (zoom, no-notices, areas, compare, lang); compare there presets the
// comparison question's answer with yes. Refusals are those of Parse, in the language of the
// run.
bool ParseQuery(std::string_view query, TOptions& options, std::string& message);
// The query as the arguments Parse would be given ("--zoom=2", "--", "0.7"); empty, with
// message set, when it names what a page cannot take.
std::vector<std::string> QueryArguments(std::string_view query, std::string& message);

std::string HelpText();  // the one --help text, UTF-8, in the language of the run

// The value of a valid --lang among the arguments ("de", "en"), or "" when there is none: the
// language is chosen before Parse, so that its refusals already speak it.
std::string LanguageRequest(const std::vector<std::string>& arguments);

// An argument as a message shows it (Echo::Argument), in the language's quotes („…“ in
// German): at most 40 characters, control characters and bytes that are not UTF-8 written as
// escapes (\n, \x01, \xFF), an ellipsis where it was cut. File names in messages are shown
// the same way (Echo::Path).
std::string Quoted(std::string_view argument);

// Exit statuses, one rule: 2 when the run is refused before anything is made (the command
// line, or an output name that cannot become the file); 1 when the work fails once it has
// begun, or cannot begin for want of a display or memory. A signal that ends a write ends the
// process as the signal does, which shells show as 128 + its number.
constexpr int ExitOk = 0;
constexpr int ExitFailure = 1;
constexpr int ExitBadCommandLine = 2;

} // namespace Options
