// The command line, read in one pass: the program's long options (before or after the
// eccentricity, a value after a blank or "="), Qt's own window options set aside for Qt, and
// at most one positional argument, the eccentricity. A negative number is always an
// eccentricity; "--" ends the options. Every refusal names the argument as Quoted shows it.
#include "program/Options.h"

#include "base/Echo.h"
#include "base/Translation.h"
#include "platform/Win1252.h"
#include "platform/Language.h"
#include "program/Bodies.h"
#include "program/Orbiskop.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace Options {

// None of the functions below reads or writes this object: each works on the TOptions its caller
// hands in, so a parse changes it only when it is passed as that argument.
TOptions Current;

namespace {

using Translation::Fill;
using Translation::Tr;

std::string Number(int value)
{
    // Fill takes its values as texts, so every bound named in a message goes through here.
    return std::to_string(value);
}

// --- reading values ---

// A whole number of decimal digits only (no sign, no blank) within [low, high].
bool WholeNumber(std::string_view text, int low, int high, int& value)
{
    // Twelve digits at most keep n within 999999999999, so the 64-bit sum below cannot overflow
    // before the range check. Leading zeros count towards the twelve: "007" is read as 7, but
    // thirteen zeros are refused.
    if (text.empty() || text.size() > 12)
        return false;
    std::int64_t n = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
        n = n * 10 + (c - '0');
    }
    // The comparison is made in 64 bits, before the narrowing to int: 4294967297 is refused here
    // and never wraps round to 1. value is written only on success, so a refused text leaves the
    // caller's default in place.
    if (n < low || n > high)
        return false;
    value = static_cast<int>(n);
    return true;
}

// WIDTHxHEIGHT (an "x" or an "X" between two whole numbers) within the bounds.
bool Size(std::string_view text, int& width, int& height)
{
    // Only the first x divides the text. "1920x1080" splits at index 4 into "1920" and "1080"; in
    // "800x600x2" the second part is "600x2", which WholeNumber refuses for its letter. A missing
    // number on either side is an empty part and is refused too.
    const std::size_t x = text.find_first_of("xX");
    if (x == std::string_view::npos)
        return false;
    // Both sides are read into locals first, so a good width with a bad height changes neither
    // width nor height.
    int w = 0, h = 0;
    if (!WholeNumber(text.substr(0, x), MinWidth, MaxSide, w) ||
        !WholeNumber(text.substr(x + 1), MinHeight, MaxSide, h))
        return false;
    width = w;
    height = h;
    return true;
}

// Whether a number text that StrToReal accepted (commas already points) is below 1 in
// magnitude: its first significant digit stands at a negative power of ten.
bool BelowOne(const std::string& number)
{
    // The text is examined digit by digit because the double has already lost the answer:
    // 0.99999999999999999999 is exactly 1.0 once rounded. Without an exponent, exponentAt is npos
    // and substr takes the whole text as mantissa.
    const std::size_t exponentAt = number.find_first_of("eE");
    const std::string mantissa = number.substr(0, exponentAt);
    // StrToReal has bounded the exponent to 32 bits.
    const std::int64_t exponent =
        exponentAt == std::string::npos ? 0 : std::stoll(number.substr(exponentAt + 1));
    // Skips blanks and the sign to the first digit or the point. The text must hold a number, as
    // StrToReal guarantees; without one, first would be npos and the arithmetic below meaningless.
    const std::size_t first = mantissa.find_first_not_of(" +-");
    // Without a point, find gives npos and min puts the point behind the last digit, as in "12",
    // where it stands at 2.
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    // The power of ten of the digit at first: "12" gives 2 - 0 - 1 = 1, "0.5" gives 0, and ".5"
    // gives -1, which already fits the 5 because the point itself is skipped without lowering the
    // power.
    std::int64_t power = static_cast<std::int64_t>(point - first) - 1;  // of the first digit
    for (std::size_t i = first; i < mantissa.size(); ++i) {
        if (mantissa[i] == '.')
            continue;
        // The first digit other than 0 decides. "-0.05" starts at power 0, passes two zeros down
        // to -2, and -2 < 0 means below 1. "99e-2" starts at 1, and 1 - 2 = -1 is below 1 as well;
        // "10e-1" gives 1 - 1 = 0 and is not.
        if (mantissa[i] != '0')
            return power + exponent < 0;
        --power;
    }
    return true;  // zero
}

// --- the options ---

enum class TOptionId { Help, Version, Zoom, Screen, NoNotices, Areas, Velocity, Picture, Animation,
                       Steps, Every, Size, Compare, Delay, Lang, Folder, PicturesFolder };

// Window: only for the window's run (info text and snapshots), not for a file.
enum class TScope { Always, Screen, Window, File, AnimationOnly };

// One row of the table. Name includes both dashes, since FindOption compares it whole and
// PageOptionList cuts them off. TakesValue decides whether ParseAll looks at the next argument and
// also whether a repetition is refused; Scope is judged only at the end, by CheckScopes.
struct TOptionInfo {
    TOptionId Id;
    const char* Name;
    bool TakesValue;
    TScope Scope;
};

// A row's position is also its index in TParse::Seen, and the order decides which option
// CheckScopes names first when several do not fit. The size must equal the number of rows: a
// larger one would leave a row with a null Name, which FindOption would then compare. A new option
// that takes a value also needs a case in Expected and in TakeValue.
constexpr std::array<TOptionInfo, 17> OptionTable{{
    {TOptionId::Help, "--help", false, TScope::Always},
    {TOptionId::Version, "--version", false, TScope::Always},
    {TOptionId::Zoom, "--zoom", true, TScope::Screen},
    {TOptionId::Screen, "--screen", true, TScope::Screen},
    {TOptionId::NoNotices, "--no-notices", false, TScope::Always},
    {TOptionId::Areas, "--areas", false, TScope::Always},
    {TOptionId::Velocity, "--velocity", false, TScope::Always},
    {TOptionId::Picture, "--picture", true, TScope::Always},
    {TOptionId::Animation, "--animation", true, TScope::Always},
    {TOptionId::Steps, "--steps", true, TScope::File},
    {TOptionId::Every, "--every", true, TScope::AnimationOnly},
    {TOptionId::Size, "--size", true, TScope::File},
    {TOptionId::Compare, "--compare", false, TScope::File},
    {TOptionId::Delay, "--delay", true, TScope::AnimationOnly},
    {TOptionId::Lang, "--lang", true, TScope::Always},
    {TOptionId::Folder, "--folder", true, TScope::Window},
    {TOptionId::PicturesFolder, "--pictures-folder", false, TScope::Window},
}};

// The options a web page's address may give (the name without its dashes), in the order its
// refusal names them: the page is one screen, with neither files of its own nor a folder.
constexpr std::array<TOptionId, 6> PageOptions{TOptionId::Compare, TOptionId::Areas, TOptionId::Velocity,
                                               TOptionId::Zoom, TOptionId::NoNotices, TOptionId::Lang};

// Matches by Id, so the order of PageOptions matters only to the list in the refusal.
bool InPage(const TOptionInfo& info)
{
    return std::find(PageOptions.begin(), PageOptions.end(), info.Id) != PageOptions.end();
}

// Qt's options for its window system, which QApplication takes out of its arguments.
constexpr std::array<std::string_view, 15> ToolkitValueOptions{
    "-platform", "-platformpluginpath", "-platformtheme", "-plugin", "-qwindowgeometry",
    "-qwindowicon", "-qwindowtitle", "-display", "-geometry", "-title", "-icon", "-name",
    "-style", "-stylesheet", "-session"};
// Matched whole and passed on alone; the argument after one of these is read as usual.
constexpr std::array<std::string_view, 6> ToolkitFlags{"-reverse", "-widgetcount", "-sync",
                                                       "-nograb", "-dograb", "-testability"};
// Prefixes ending in "=": the value is part of the same argument, so "-style=fusion" goes to Qt as
// one argument, while "-style fusion" is found in ToolkitValueOptions and goes as two.
constexpr std::array<std::string_view, 3> ToolkitJoined{"-style=", "-stylesheet=",
                                                        "-qmljsdebugger="};

// Compares the whole argument, with upper and lower case distinct: "-platform" is found,
// "-platform=xcb" is not and ends as an unknown option.
template <std::size_t N>
bool OneOf(std::string_view argument, const std::array<std::string_view, N>& names)
{
    for (const std::string_view name : names)
        if (argument == name)
            return true;
    return false;
}

bool ToolkitJoinedOption(std::string_view argument)
{
    // substr shortens its count to what is there, so an argument shorter than the prefix simply
    // compares unequal.
    for (const std::string_view prefix : ToolkitJoined)
        if (argument.substr(0, prefix.size()) == prefix)
            return true;
    return false;
}

// "-0.5", "-,5", "-7x": a negative number, or a text meant as one; never an option.
bool NumberLike(std::string_view argument)
{
    // The length is checked first because argument[1] is read below; a lone "-" is handled by
    // ParseAll itself.
    if (argument.size() < 2 || argument[0] != '-')
        return false;
    // The second character alone decides. That way "-7x" reaches TakeEccentricity, whose refusal
    // speaks of a wrong eccentricity, instead of being reported as an unknown option.
    const char c = argument[1];
    return (c >= '0' && c <= '9') || c == '.' || c == ',';
}

// Exact match only: no abbreviation and no other case, so "--pic" is unknown. The result points
// into OptionTable, and TakeOption depends on that to compute the row's index.
const TOptionInfo* FindOption(std::string_view name)
{
    for (const TOptionInfo& info : OptionTable)
        if (name == info.Name)
            return &info;
    return nullptr;
}

// The page's options as its refusal lists them, from the table: "compare, areas, … und lang".
std::string PageOptionList()
{
    std::string list;
    for (std::size_t i = 0; i < PageOptions.size(); ++i) {
        // The result is used without a test against end(), so every entry of PageOptions must have
        // a row in OptionTable.
        const auto info = std::find_if(OptionTable.begin(), OptionTable.end(),
                                       [i](const TOptionInfo& option) { return option.Id == PageOptions[i]; });
        const std::string name = std::string(info->Name).substr(2);
        // The first name starts the list, the middle ones follow after commas, and the last is
        // joined by the translated "und", so the conjunction comes from the language of the run.
        // The result is "compare, areas, velocity, zoom, no-notices und lang".
        if (i == 0)
            list = name;
        else if (i + 1 < PageOptions.size())
            list += ", " + name;
        else
            list = Fill(Tr("Options", "%1 und %2"), {list, name});
    }
    return list;
}

// What an option's value must be, for the message that refuses it.
std::string Expected(TOptionId id)
{
    // The texts complete "verlangt %2", both when a value is missing (TakeOption) and when it is
    // wrong (TakeValue). Bounds come from the same constants TakeValue checks against, so message
    // and check cannot drift apart. Options without a value fall to the empty default; one that
    // takes a value and had no case here would leave a gap in the sentence.
    switch (id) {
    case TOptionId::Zoom:
        return Fill(Tr("Options", "eine ganze Zahl von %1 bis %2"), {Number(MinZoom), Number(MaxZoom)});
    case TOptionId::Screen:
        return Tr("Options", "die Nummer eines Bildschirms (1 ist der Hauptbildschirm) oder seinen "
                             "Namen, zum Beispiel HDMI-1");
    case TOptionId::Steps:
        return Fill(Tr("Options", "eine ganze Zahl von 0 bis %1"), {Number(MaxSteps)});
    case TOptionId::Every:
        return Fill(Tr("Options", "eine ganze Zahl von 1 bis %1"), {Number(MaxEvery)});
    case TOptionId::Delay:
        return Fill(Tr("Options", "eine Zahl von Millisekunden von %1 bis %2 (GIF zählt "
                                  "Hundertstelsekunden, weniger als 2 spielen Betrachter als 10 ab)"),
                    {Number(MinDelayMs), Number(MaxDelayMs)});
    case TOptionId::Size:
        return Fill(Tr("Options", "BREITExHÖHE, von %1x%2 bis %3x%3 Bildpunkte, zum Beispiel "
                                  "1920x1080"),
                    {Number(MinWidth), Number(MinHeight), Number(MaxSide)});
    case TOptionId::Picture:
    case TOptionId::Animation:
        return Tr("Options", "einen Dateinamen, zum Beispiel bahn.gif");
    case TOptionId::Lang:
        return Tr("Options", "de (Deutsch) oder en (Englisch)");
    case TOptionId::Folder:
        return Tr("Options", "einen Ordner, zum Beispiel Physik/Kepler");
    default:
        return {};
    }
}

std::string NoOption(std::string_view argument)
{
    return Fill(Tr("Options", "%1 ist keine Option dieses Programms; eine Übersicht gibt "
                              "orbiskop --help."),
                {Quoted(argument)});
}

// The state of one parse: the options read so far, the refusal, the options met, and
// whether they come from a web page's address (where --compare presets the answer).
struct TParse {
    // A reference to the caller's object: every accepted option is written there at once, which is
    // why a refusal leaves behind what was read before it.
    TOptions& Options;
    std::string& Message;
    // One flag for each row of OptionTable, at the same index. CheckScopes needs it because a
    // value equal to the default, such as --steps 800, could not be told from an option not given.
    std::array<bool, OptionTable.size()> Seen{};
    // Set by ParseQuery before ParseAll runs; it switches off the scope checks.
    bool FromPage = false;
};

// Returns false so that a caller can store the message and leave in one statement. Callers must
// return at once, since a later refusal would overwrite the message.
bool Refuse(TParse& p, std::string text)
{
    p.Message = std::move(text);
    return false;
}

bool TakeOption(TParse& p, const TOptionInfo& info, const std::string& value, bool hasValue);
bool TakeValue(TParse& p, const TOptionInfo& info, const std::string& value);
bool TakeEccentricity(TParse& p, const std::string& argument);
bool CheckScopes(TParse& p);

bool ParseAll(TParse& p, const std::vector<std::string>& arguments)
{
    // Set by the first "--". From then on even "-h" or a second "--" counts as a positional
    // argument.
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const std::string_view view = argument;
        // This test comes before every option test, so that "-0.5" or "-,5" is never looked up as
        // an option. An empty argument and a lone "-" are positional as well and are judged later
        // by TakeEccentricity.
        if (optionsEnded || view.empty() || view[0] != '-' || view == "-" || NumberLike(view)) {
            // The second positional argument is refused at once, without waiting for the rest:
            // "0.5 0.6 --help" is a refusal, while "--help 0.5 0.6" shows the help.
            if (!p.Options.Positional.empty())
                return Refuse(p, Fill(Tr("Options", "Nur eine Exzentrizität ist erlaubt, %1 ist "
                                                    "zu viel (nach %2)."),
                                      {Quoted(argument), Quoted(p.Options.Positional.front())}));
            p.Options.Positional.push_back(argument);
            continue;
        }
        if (view == "--") {
            optionsEnded = true;
            continue;
        }
        // Ends the parse immediately: later arguments are not read, and neither the scopes nor an
        // eccentricity already met are checked.
        if (view == "-h") {
            p.Options.Mode = TMode::Help;
            return true;
        }
        if (view.substr(0, 2) != "--") {
            if (OneOf(view, ToolkitValueOptions)) {
                // The value is taken whatever it looks like, even with a leading dash, so only the
                // end of the arguments can make it missing. LanguageRequest skips the same
                // argument and must change together with this.
                if (i + 1 == arguments.size())
                    return Refuse(p, Fill(Tr("Options", "Nach %1 fehlt der Wert."), {argument}));
                p.Options.ToolkitArguments.push_back(argument);
                p.Options.ToolkitArguments.push_back(arguments[++i]);
                continue;
            }
            if (OneOf(view, ToolkitFlags) || ToolkitJoinedOption(view)) {
                p.Options.ToolkitArguments.push_back(argument);
                continue;
            }
            return Refuse(p, NoOption(argument));
        }
        // Only the first "=" separates, so "--folder=a=b" gives the folder "a=b". Without one,
        // equals is npos and the name is the whole argument.
        const std::size_t equals = view.find('=');
        const std::string name(view.substr(0, equals));
        const TOptionInfo* info = FindOption(name);
        if (info == nullptr)
            return Refuse(p, NoOption(equals == std::string_view::npos ? argument : name));
        // A value after "=" is passed with hasValue true even when it is empty; TakeOption refuses
        // "--zoom=" by the empty text. This form is also the way to give a value that itself
        // begins with "--".
        if (equals != std::string_view::npos) {
            if (!info->TakesValue)
                return Refuse(p, Fill(Tr("Options", "%1 nimmt keinen Wert, %2 ist falsch."),
                                      {name, Quoted(argument)}));
            if (!TakeOption(p, *info, argument.substr(equals + 1), true))
                return false;
        } else if (info->TakesValue) {
            // A value never begins with "--": that is the next option, and the value is missing.
            const bool hasValue =
                i + 1 < arguments.size() && arguments[i + 1].compare(0, 2, "--") != 0;
            // The index moves on only when a value is really there. A single dash is allowed at
            // its start: "--zoom -5" takes "-5", and WholeNumber then refuses it with a message
            // about the zoom instead of one about a missing value.
            if (!TakeOption(p, *info, hasValue ? arguments[++i] : std::string(), hasValue))
                return false;
        } else if (!TakeOption(p, *info, {}, false)) {
            return false;
        }
        // Help and version win over everything after them and over the checks below, so "--steps 5
        // --help" shows the help although --steps has no file to apply to.
        if (p.Options.Mode == TMode::Help || p.Options.Mode == TMode::Version)
            return true;
    }
    // Scopes can be judged only after the last argument, because options come in any order:
    // "--steps 5 --picture a.gif" is valid although --steps is met first. A scope refusal comes
    // before one for the eccentricity.
    if (!CheckScopes(p))
        return false;
    return p.Options.Positional.empty() || TakeEccentricity(p, p.Options.Positional.front());
}

bool TakeOption(TParse& p, const TOptionInfo& info, const std::string& value, bool hasValue)
{
    // The index comes from the distance between addresses, so info must be the row inside
    // OptionTable itself; a copy of it would give a meaningless index.
    const auto index = static_cast<std::size_t>(&info - OptionTable.data());
    // Only options with a value may not be repeated, even with the same value, since one of the
    // two would be silently lost. Repeating a flag such as --areas changes nothing and is
    // accepted.
    if (info.TakesValue && p.Seen[index])
        return Refuse(p, Fill(Tr("Options", "%1 ist mehrfach angegeben."), {info.Name}));
    p.Seen[index] = true;
    // Because empty values stop here, an empty Folder, Screen or OutputFile in TOptions reliably
    // means that the option was not given.
    if (info.TakesValue && (!hasValue || value.empty()))
        return Refuse(p, Fill(Tr("Options", "Nach %1 fehlt der Wert: %1 verlangt %2."),
                              {info.Name, Expected(info.Id)}));
    if (info.TakesValue)
        return TakeValue(p, info, value);
    // Only flags arrive here; options with a value have returned through TakeValue.
    switch (info.Id) {
    case TOptionId::Help:
        p.Options.Mode = TMode::Help;
        break;
    case TOptionId::Version:
        p.Options.Mode = TMode::Version;
        break;
    case TOptionId::NoNotices:
        p.Options.Notices = false;
        break;
    case TOptionId::Compare:
        p.Options.Compare = true;
        break;
    case TOptionId::Areas:
        p.Options.Areas = true;
        break;
    case TOptionId::Velocity:
        p.Options.Velocity = true;
        break;
    case TOptionId::PicturesFolder:
        p.Options.PicturesFolder = true;
        break;
    default:
        break;
    }
    return true;
}

bool TakeValue(TParse& p, const TOptionInfo& info, const std::string& value)
{
    bool good = true;
    switch (info.Id) {
    case TOptionId::Zoom:
        // The readers write straight into the options, but only when they succeed, so a refused
        // value leaves the default standing.
        good = WholeNumber(value, MinZoom, MaxZoom, p.Options.Zoom);
        break;
    case TOptionId::Steps:
        good = WholeNumber(value, 0, MaxSteps, p.Options.Steps);
        break;
    case TOptionId::Every:
        good = WholeNumber(value, 1, MaxEvery, p.Options.Every);
        break;
    case TOptionId::Delay:
        good = WholeNumber(value, MinDelayMs, MaxDelayMs, p.Options.DelayMs);
        break;
    case TOptionId::Size:
        good = Size(value, p.Options.Width, p.Options.Height);
        break;
    case TOptionId::Picture:
    case TOptionId::Animation: {
        const TMode mode = info.Id == TOptionId::Picture ? TMode::Picture : TMode::Animation;
        // Mode is still Interactive unless the other file option came first: a repeated --picture
        // was refused in TakeOption, and Help or Version would have ended the parse. The name is
        // only stored here; whether the file can be written is not examined.
        if (p.Options.Mode != TMode::Interactive && p.Options.Mode != mode)
            return Refuse(p, Tr("Options", "--picture und --animation schließen einander aus: es "
                                           "wird entweder ein Bild oder eine Animation geschrieben."));
        p.Options.Mode = mode;
        p.Options.OutputFile = value;
        break;
    }
    case TOptionId::Lang: {
        // The language is read only to test the code; what is kept is the text as given.
        Language::TLanguage language{};
        good = Language::FromCode(value, language);
        if (good)
            p.Options.Language = value;
        break;
    }
    case TOptionId::Folder:
        p.Options.Folder = value;
        break;
    case TOptionId::Screen:
        // Whether the screen exists is known only once the window system runs.
        p.Options.Screen = value;
        break;
    default:
        break;
    }
    if (!good)
        return Refuse(p, Fill(Tr("Options", "%1 verlangt %2, nicht %3."),
                              {info.Name, Expected(info.Id), Quoted(value)}));
    return true;
}

// Options that count only for the screen, or only for a file, or only for an animation.
bool CheckScopes(TParse& p)
{
    // Mode is final by now, so the position of --picture or --animation on the command line plays
    // no part.
    const bool toFile = p.Options.Mode == TMode::Picture || p.Options.Mode == TMode::Animation;
    // A page's address holds only the page's options (ParseQuery), each counting there.
    for (std::size_t k = 0; k < OptionTable.size() && !p.FromPage; ++k) {
        if (!p.Seen[k])
            continue;
        const TOptionInfo& info = OptionTable[k];
        const std::string name = info.Name;
        // The message for this scope names both file options; AnimationOnly below is stricter and
        // also refuses --every and --delay beside --picture.
        if (info.Scope == TScope::File && !toFile)
            return Refuse(p, Fill(Tr("Options", "%1 gilt nur zusammen mit --picture DATEI oder "
                                                "--animation DATEI."), {name}));
        if (info.Scope == TScope::AnimationOnly && p.Options.Mode != TMode::Animation)
            return Refuse(p, Fill(Tr("Options", "%1 gilt nur zusammen mit --animation DATEI."), {name}));
        if (info.Scope == TScope::Screen && toFile)
            return Refuse(p, Fill(Tr("Options", "%1 gilt nur für den Bildschirm, nicht für eine "
                                                "Datei; die Größe der Datei gibt --size an."),
                                  {name}));
        if (info.Scope == TScope::Window && toFile)
            return Refuse(p, Fill(Tr("Options", "%1 gilt nur für das Fenster, nicht für eine "
                                                "Datei; wohin die Datei geht, sagt ihr Name."),
                                  {name}));
    }
    // Checked by the values instead of Seen, which works because TakeOption lets no empty folder
    // through. It also comes after the scopes: with --picture, the first of the two in the table
    // is refused there.
    if (!p.Options.Folder.empty() && p.Options.PicturesFolder)
        return Refuse(p, Tr("Options", "--folder und --pictures-folder schließen einander aus: "
                                       "Infotext und Bilder kommen aus einem Ordner."));
    return true;
}

bool TakeEccentricity(TParse& p, const std::string& argument)
{
    const std::string text = Win1252::FromUtf8(argument);  // the system's bytes are UTF-8
    double e = 0.0;
    const bool readable = Bodies::ReadEccentricity(text, e);
    // Built before the tests because two of them use it: a text that cannot be read, and a number
    // outside the range.
    const std::string refusal =
        Fill(Tr("Options", "Ungültige Exzentrizität %1: erwartet wird eine Zahl mit -1 < e < 1, "
                           "zum Beispiel 0.5 oder 0,5."),
             {Quoted(argument)});
    if (!readable)
        return Refuse(p, refusal);
    if (!Orbiskop::EccentricityAllowed(e)) {
        // BelowOne knows only the point, so decimal commas are replaced in a copy; text itself
        // stays as typed for EccentricityText.
        std::string number = text;
        std::replace(number.begin(), number.end(), ',', '.');
        // Tells a rounded number from a real 1. "0,99999999999999999999" becomes 1.0 as a double,
        // yet BelowOne finds its first nonzero digit at 10^-1, so the message explains the
        // rounding. "1" or "1.0" has that digit at 10^0 and gets the ordinary refusal.
        if ((e == 1.0 || e == -1.0) && BelowOne(number)) {
            const std::string one = e < 0 ? "-1" : "1";
            return Refuse(p, Fill(Tr("Options", "Die Exzentrizität %1 liegt so nahe bei %2, dass "
                                                "sie als Zahl auf %2 gerundet wird; erwartet wird "
                                                "eine Zahl mit -1 < e < 1."),
                                  {Quoted(argument), one}));
        }
        return Refuse(p, refusal);
    }
    // Set only after every test has passed, so HasEccentricity is never true beside a refused
    // number. EccentricityText holds the Windows-1252 form, while Positional keeps the original
    // bytes.
    p.Options.HasEccentricity = true;
    p.Options.EccentricityText = text;
    p.Options.Eccentricity = e;
    return true;
}

} // namespace

std::string Quoted(std::string_view argument)
{
    // The quotation marks are part of the translated text and so follow the language.
    // Echo::Argument is applied to the argument alone, before the marks are added.
    return Fill(Tr("Options", "„%1“"), {Echo::Argument(argument)});
}

bool Parse(const std::vector<std::string>& arguments, TOptions& options, std::string& message)
{
    // Starting from the defaults keeps a second call from inheriting Positional or Mode from the
    // first. message is cleared as well, so it is empty after a success.
    options = TOptions{};
    message.clear();
    TParse parse{options, message};
    return ParseAll(parse, arguments);
}

namespace {

// Gives 0 to 15, or -1 for any other character; Unescaped uses the -1 to recognise a "%" that
// begins no escape.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// A part of an address's query as its bytes: %XX is the byte XX, + a blank.
std::string Unescaped(std::string_view text)
{
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            // Both digits must exist and be hexadecimal; otherwise the "%" is copied as it stands,
            // so "50%" and "%zz" remain unchanged.
            bytes += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 &&
                   HexDigit(text[i + 2]) >= 0) {
            // "%2C" gives 2 * 16 + 12 = 44, the comma, so "0%2C5" becomes "0,5". Skipping two
            // characters here and one in the loop passes the whole escape. A character beyond
            // ASCII arrives as several escapes, whose bytes are simply put one after the other.
            bytes += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
            i += 2;
        } else {
            bytes += text[i];
        }
    }
    return bytes;
}

} // namespace

std::vector<std::string> QueryArguments(std::string_view query, std::string& message)
{
    message.clear();
    if (!query.empty() && query.front() == '?')
        query.remove_prefix(1);
    // Eccentricities are collected apart because they must stand behind a "--", after all the
    // options, wherever e stood in the query.
    std::vector<std::string> arguments, eccentricity;
    while (!query.empty()) {
        const std::size_t amp = query.find('&');
        const std::string_view part = query.substr(0, amp);
        // The last part needs its own case: npos + 1 is 0, so substr would return the same query
        // again and the loop would never end.
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
        if (part.empty())
            continue;
        const std::size_t equals = part.find('=');
        // Unescaping comes only after the split at "&" and "=", so an escaped %26 or %3D belongs
        // to the name or value and separates nothing.
        const std::string name = Unescaped(part.substr(0, equals));
        const bool hasValue = equals != std::string_view::npos;
        const std::string value = hasValue ? Unescaped(part.substr(equals + 1)) : std::string();
        if (name == "e") {
            eccentricity.push_back(value);
            continue;
        }
        // A name written with its dashes, such as "--zoom", is refused like an unknown one. So is
        // a real option that the page does not offer, such as "steps".
        const TOptionInfo* info = name.compare(0, 1, "-") == 0 ? nullptr : FindOption("--" + name);
        if (info == nullptr || !InPage(*info)) {
            message = Fill(Tr("Options", "%1 ist keine Angabe dieser Seite; sie kennt e (die "
                                         "Exzentrizität), %2, zum Beispiel ?e=0.7&lang=en."),
                           {Quoted(name), PageOptionList()});
            return {};
        }
        // The joined form keeps name and value in one argument, so a value beginning with "--" is
        // not taken for an option. Errors are left to ParseAll: "compare=1" becomes "--compare=1"
        // and is refused as a flag with a value, and "lang" without "=" has its value missing,
        // since anything that follows begins with "--".
        arguments.push_back(hasValue ? std::string(info->Name) + "=" + value : std::string(info->Name));
    }
    if (!eccentricity.empty()) {
        // Behind "--" a value such as "-h" is read as an eccentricity and not as an option.
        // Several e are all passed on, and ParseAll refuses the second.
        arguments.push_back("--");
        arguments.insert(arguments.end(), eccentricity.begin(), eccentricity.end());
    }
    return arguments;
}

bool ParseQuery(std::string_view query, TOptions& options, std::string& message)
{
    options = TOptions{};
    const std::vector<std::string> arguments = QueryArguments(query, message);
    // The message is the sign of failure, not the empty list, because an empty query also yields
    // no arguments and is valid.
    if (!message.empty())
        return false;
    // "?e=0.7&compare&zoom=2" arrives here as "--compare", "--zoom=2", "--", "0.7" and takes the
    // same path as a command line, with only the scope checks left out.
    TParse parse{options, message};
    parse.FromPage = true;
    return ParseAll(parse, arguments);
}

std::string HelpText()
{
    // Bounds and defaults are typed out in this text, unlike in Expected, so a change to MaxSteps,
    // MaxDelayMs or a default in TOptions must be repeated here by hand.
    return Tr("Options",
            "Aufruf: orbiskop [OPTIONEN] [EXZENTRIZITÄT]\n"
            "        orbiskop --picture DATEI.gif [--steps N] [--size BxH] [--compare]\n"
            "                 [--areas] [--velocity] [EXZENTRIZITÄT]\n"
            "        orbiskop --animation DATEI.gif [--steps N] [--every K] [--size BxH]\n"
            "                 [--compare] [--areas] [--velocity] [--delay MS] [EXZENTRIZITÄT]\n"
            "\n"
            "Zeigt einen Planeten auf einer Keplerellipse um die Sonne, zeichnet seine Bahn und\n"
            "ab dem zweiten Umlauf alle 1/20 Umlauf einen Fahrstrahl (Flächensatz).\n"
            "\n"
            "  EXZENTRIZITÄT      Zahl mit -1 < e < 1, mit Punkt oder Komma (0.5 oder 0,5);\n"
            "                     ohne sie fragt das Programm danach (Vorgabe 0.5). Eine\n"
            "                     negative Zahl wie -0.5 ist eine Exzentrizität, keine Option.\n"
            "                     Statt der Zahl auch der Name eines Himmelskörpers, deutsch\n"
            "                     oder englisch, groß oder klein geschrieben: Merkur/Mercury,\n"
            "                     Venus, Erde/Earth, Mars, Ceres, Jupiter, Saturn, Uranus,\n"
            "                     Neptun/Neptune, Pluto, Eris, Halley (Halleyscher Komet);\n"
            "                     die Beschriftung zeigt dann Wert und Namen.\n"
            "  --areas            färbt die Flächen, die der Fahrstrahl überstreicht, vom ersten\n"
            "                     Schritt an: je 1/20 Umlauf eine Fläche, abwechselnd in zwei\n"
            "                     hellen Farben (Flächensatz). Auf dem Bildschirm und mit\n"
            "                     --picture oder --animation.\n"
            "  --velocity         zeichnet am Planeten einen Pfeil in die Richtung, in die er\n"
            "                     sich bewegt, so lang, wie er schnell ist: am\n"
            "                     sonnennächsten Punkt 1/8 der Bildhöhe. Auf dem Bildschirm\n"
            "                     und mit --picture oder --animation.\n"
            "\n"
            "Auf dem Bildschirm:\n"
            "  --zoom N           Vergrößerung, ganze Zahl von 1 bis 8: jeder Bildpunkt des\n"
            "                     Bildes wird zu N x N Bildpunkten des Bildschirms, scharf.\n"
            "                     Ohne die Option gilt N = max(1, Bildschirmhöhe / 1000,\n"
            "                     abgerundet), höchstens 8: 1920x1080 gibt 1, 3840x2160\n"
            "                     gibt 2.\n"
            "                     Das Bild bleibt mindestens 320x240 groß: ein N, das es\n"
            "                     kleiner machte, wird abgelehnt (bei 1920x1080 ab 5).\n"
            "                     --zoom 1 zeigt die volle Auflösung.\n"
            "  --screen N         der Bildschirm, auf dem das Bild erscheint, etwa ein Beamer,\n"
            "                     der den Desktop erweitert: 1 ist der Hauptbildschirm, 2 der\n"
            "                     nächste; auch sein Name, wie ihn das System nennt (etwa\n"
            "                     HDMI-1). Einen Bildschirm, den es nicht gibt, lehnt das\n"
            "                     Programm ab und nennt die vorhandenen.\n"
            "  --no-notices       keine Hinweise auf dem Bildschirm (wie „Bild gespeichert: …“\n"
            "                     oder „Pause …“), etwa für Aufnahmen.\n"
            "  --folder ORDNER    Infotext und Bilder in ORDNER statt im aktuellen Ordner;\n"
            "                     fehlt er, wird er beim ersten Bild angelegt.\n"
            "  --pictures-folder  Infotext und Bilder im Unterordner Orbiskop des\n"
            "                     Bilderordners (so startet der Menüeintrag das Programm).\n"
            "\n"
            "Ohne Bildschirm (braucht keine Anzeige, öffnet kein Fenster):\n"
            "  --picture DATEI    schreibt das Bild nach N Schritten als GIF-Datei (GIF87a),\n"
            "                     so, wie es der Bildschirm zeigt, aber ohne die Zeile der\n"
            "                     Tasten (die Beschriftung bleibt), und endet.\n"
            "  --animation DATEI  schreibt den Lauf als animierte GIF-Datei (GIF89a, in\n"
            "                     Endlosschleife), ebenso ohne die Zeile der Tasten, und\n"
            "                     endet.\n"
            "  --steps N          Anzahl der Schritte, 0 bis 1000000 (Vorgabe 800, zwei\n"
            "                     Umläufe; ein Umlauf hat 400 Schritte).\n"
            "  --size BxH         Größe in Bildpunkten, 320x240 bis 65535x65535\n"
            "                     (Vorgabe 1920x1080).\n"
            "  --compare          mit dem Vergleichskörper auf der Kreisbahn.\n"
            "  --every K          nur --animation: ein Bild alle K Schritte, 1 bis 1000000\n"
            "                     (Vorgabe 2); das erste zeigt den Start, das letzte den\n"
            "                     letzten Schritt.\n"
            "  --delay MS         nur --animation: Dauer eines Bildes in Millisekunden, 20 bis\n"
            "                     655350 (Vorgabe 40); GIF zählt Hundertstelsekunden, auf die\n"
            "                     nächste gerundet.\n"
            "  Mit --picture oder --animation werden --zoom und --screen abgelehnt (die Größe\n"
            "  gibt --size), und --no-notices ist ohne Wirkung: Hinweise stehen nie in einem\n"
            "  Bild.\n"
            "\n"
            "  --lang SPRACHE     Sprache der Texte: de (Deutsch) oder en (Englisch). Ohne\n"
            "                     die Option gilt die erste der Sprachen des Systems\n"
            "                     (LANGUAGE, LC_ALL, LC_MESSAGES, LANG), die eine von beiden\n"
            "                     ist, sonst Deutsch.\n"
            "  --help, -h         diese Hilfe zeigen\n"
            "  --version          die Version zeigen\n"
            "  --                 alles Weitere ist keine Option\n"
            "  Dazu die Fenster-Optionen von Qt, etwa -platform NAME oder -display ANZEIGE.\n"
            "\n"
            "Optionen dürfen vor oder nach der Exzentrizität stehen; ihr Wert folgt nach einem\n"
            "Leerzeichen oder nach = (--zoom 2 oder --zoom=2).\n"
            "\n"
            "Tasten: p Pause (eine beliebige Taste macht weiter), e Einzelschritt ein/aus\n"
            "(dann macht jede Taste einen Schritt), s Bild speichern (orbiskop01.gif,\n"
            "orbiskop02.gif, … im aktuellen Ordner; im Ordner von --folder oder\n"
            "--pictures-folder nach der höchsten Nummer, die dort schon liegt), Pfeil links\n"
            "langsamer, Pfeil rechts schneller, Esc neue Eingabe, Strg+C (auf dem Bildschirm\n"
            "„Ctrl C“) Programmende. In der Eingabe beendet Esc oder „Abbruch“ das Programm.\n"
            "\n"
            "Infotext: Liegt in diesem Ordner eine Datei orbiskop.txt (UTF-8 oder\n"
            "Windows-1252), zeigt das Programm sie vor den Fragen oben auf dem Bildschirm,\n"
            "so weit der Bildschirm reicht.\n"
            "\n"
            "Rückgabewert: 0 fertig; 1 keine Anzeige erreichbar, zu wenig Speicher, oder das\n"
            "Schreiben der Datei scheiterte, nachdem es begonnen hatte; 2 abgelehnt, bevor\n"
            "etwas entstand: falscher Aufruf (unbekannte Option, falscher Wert) oder ein\n"
            "Dateiname, der keine Datei werden kann (der Ordner fehlt, keine Berechtigung,\n"
            "schreibgeschütztes Dateisystem, der Name gehört einem Ordner, Gerät, einer Pipe\n"
            "oder ist zu lang); 128+N beendet durch das Signal N (Strg+C im Terminal 130),\n"
            "die angefangene Datei ist dann entfernt, eine frühere unverändert.\n");
}

std::string LanguageRequest(const std::vector<std::string>& arguments)
{
    // The same reading as Parse's, as far as it decides which argument is --lang's value.
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view view = arguments[i];
        if (view == "--")
            break;
        // Positional arguments, "-h" and Qt's options are passed over. For a Qt option with a
        // value the next argument is skipped too, so in "-title --lang=en" the text "--lang=en" is
        // a window title and chooses no language.
        if (view.substr(0, 2) != "--") {
            if (OneOf(view, ToolkitValueOptions))
                ++i;
            continue;
        }
        const std::size_t equals = view.find('=');
        const TOptionInfo* info = FindOption(view.substr(0, equals));
        // Nothing is refused here: unknown options and flags are passed over, and Parse reports
        // what is wrong later. Help does not end the search either, so "--help --lang en" gives
        // the help in English although Parse stops at --help.
        if (info == nullptr || !info->TakesValue)
            continue;
        // The value of every option that takes one is consumed, not just that of --lang. In
        // "--folder -title --lang en" the folder is "-title"; if it were not consumed, it would
        // pass for Qt's option and swallow "--lang".
        std::string_view value;
        if (equals != std::string_view::npos)
            value = view.substr(equals + 1);
        else if (i + 1 < arguments.size() && arguments[i + 1].compare(0, 2, "--") != 0)
            value = arguments[++i];
        Language::TLanguage language{};
        // The first valid --lang decides; after an invalid one the search goes on. The text is
        // returned as a copy, because value only points into the arguments.
        if (info->Id == TOptionId::Lang && Language::FromCode(value, language))
            return std::string(value);
    }
    return {};
}

} // namespace Options
