// The no-window message: built from the toolkit arguments, the environment and the words
// of Qt's platform loader, which says which plugin it did not find and which ones it has.
#include "desktop/WindowFailure.h"

#include "graphics/FensterGraf.h"
#include "base/Translation.h"
#include "desktop/WindowSystem.h"
#include "program/Options.h"

#include <QRegularExpression>
#include <cstdlib>

namespace WindowFailure {
namespace {

// The value after the last occurrence of option (Qt takes the last one), or nullptr.
const std::string* Given(const std::vector<std::string>& arguments, const char* option)
{
    const std::string* value = nullptr;
    for (std::size_t i = 0; i + 1 < arguments.size(); ++i)
        if (arguments[i] == option)
            value = &arguments[++i];
    return value;
}

std::string Described(const char* variable)
{
    const char* value = std::getenv(variable);
    if (value == nullptr || *value == '\0')
        return Translation::Fill(Translation::Tr("WindowFailure", "%1 ist nicht gesetzt"), {variable});
    return std::string(variable) + "=" + Options::Quoted(value);
}

// The plugin that Qt's loader found no file for ("Could not find the Qt platform plugin
// "foo" in ..."), or "" when it found the one asked for.
std::string MissingPlatform(const std::vector<QtMessages::THeld>& held)
{
    static const QRegularExpression notFound(QStringLiteral("Could not find the Qt platform plugin \"([^\"]*)\""));
    for (const QtMessages::THeld& message : held) {
        if (message.Category != "qt.qpa.plugin")
            continue;
        const QRegularExpressionMatch match = notFound.match(message.Text);
        if (match.hasMatch())
            return match.captured(1).toStdString();
    }
    return {};
}

// "minimal, offscreen, xcb" from Qt's fatal text, or "" when it names none.
std::string AvailablePlatforms(const QString& fatalText)
{
    static const QRegularExpression available(QStringLiteral("Available platform plugins are: ([^.\\n]*)"));
    const QRegularExpressionMatch match = available.match(fatalText);
    return match.hasMatch() ? match.captured(1).trimmed().toStdString() : std::string();
}

} // namespace

std::string Message(const std::vector<std::string>& toolkitArguments,
                    const std::vector<QtMessages::THeld>& held, const QString& fatalText)
{
    const std::string* platform = Given(toolkitArguments, "-platform");
    const std::string* display = Given(toolkitArguments, "-display");
    const char* platformVariable = std::getenv("QT_QPA_PLATFORM");
    const bool platformFromVariable = platform == nullptr && platformVariable != nullptr && *platformVariable != '\0';

    if (const std::string missing = MissingPlatform(held); !missing.empty()) {
        const std::string names = AvailablePlatforms(fatalText);
        if (platform != nullptr && !names.empty())
            return Translation::Fill(
                Translation::Tr("WindowFailure", "Die Fensterplattform %1 (von -platform) gibt es nicht; "
                                                 "vorhanden sind: %2. Ein Bild ohne Bildschirm schreibt "
                                                 "orbiskop --picture DATEI.gif."),
                {Options::Quoted(missing), names});
        if (platformFromVariable && !names.empty())
            return Translation::Fill(
                Translation::Tr("WindowFailure", "Die Fensterplattform %1 (von QT_QPA_PLATFORM) gibt es "
                                                 "nicht; vorhanden sind: %2. Ein Bild ohne Bildschirm "
                                                 "schreibt orbiskop --picture DATEI.gif."),
                {Options::Quoted(missing), names});
        return Translation::Fill(
            Translation::Tr("WindowFailure", "Die Fensterplattform %1 gibt es nicht. Ein Bild ohne "
                                             "Bildschirm schreibt orbiskop --picture DATEI.gif."),
            {Options::Quoted(missing)});
    }

    // What was given, in the order Qt reads it: the platform, then the display.
    std::string given;
    if (platform != nullptr)
        given = "-platform " + Options::Quoted(*platform) + ", ";
    else if (platformFromVariable)
        given = "QT_QPA_PLATFORM=" + Options::Quoted(platformVariable) + ", ";
    if (display != nullptr)
        given += "-display " + Options::Quoted(*display);
    else
        given += Described("DISPLAY") + ", " + Described("WAYLAND_DISPLAY");
    return Translation::Fill(
        Translation::Tr("WindowFailure", "Keine Anzeige erreichbar: das Fenster kann nicht geöffnet "
                                         "werden (%1). Ein Bild ohne Bildschirm schreibt orbiskop "
                                         "--picture DATEI.gif."),
        {given});
}

std::string TooFewColors(int depth)
{
    return Translation::Fill(
        Translation::Tr("WindowFailure", "Die Anzeige hat eine Farbtiefe von %1 Bit je Pixel; das Fenster "
                                         "braucht mindestens %2 Bit. Ein Bild ohne Bildschirm schreibt "
                                         "orbiskop --picture DATEI.gif."),
        {std::to_string(depth), std::to_string(Platform::MinScreenDepth)});
}

std::string DisplayLost()
{
    return Translation::Tr("WindowFailure", "Die Verbindung zur Anzeige ist abgebrochen: der X-Server oder "
                                            "der Compositor läuft nicht mehr. Das Programm endet.");
}

} // namespace WindowFailure
