// Why no window opened: the message names what the user gave (-platform, -display, or the
// environment), tells a missing platform from a display that cannot be reached, and Qt's
// own messages are held back until asked for; a display lost under the running program is
// told from Qt's words, and a display of too few colours is refused by its depth.
#include "desktop/QtMessages.h"
#include "desktop/WindowFailure.h"
#include "desktop/WindowSystem.h"
#include "graphics/FensterGraf.h"

#include <gtest/gtest.h>

#include <QLoggingCategory>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The plugin list at the end of this text is what the -platform foo row expects back as "vorhanden
// sind: minimal, offscreen, xcb.", so the two must change together. The line breaks are deliberate
// too: the table test requires a message without any.
const QString Fatal = QStringLiteral(
    "This application failed to start because no Qt platform plugin could be initialized. "
    "Reinstalling the application may fix this problem.\n\nAvailable platform plugins are: "
    "minimal, offscreen, xcb.\n");

// In the table, the rows that hold this warning expect "gibt es nicht", while those that hold
// NoConnection expect a display that cannot be reached, even when a platform was named as well.
const QtMessages::THeld NotFound{QtWarningMsg, "qt.qpa.plugin",
                                 QStringLiteral("Could not find the Qt platform plugin \"foo\" in \"\"")};
const QtMessages::THeld NoConnection{QtWarningMsg, "qt.qpa.xcb", QStringLiteral("could not connect to display :77")};
const QtMessages::THeld FoundButFailed{
    QtInfoMsg, "qt.qpa.plugin",
    QStringLiteral("Could not load the Qt platform plugin \"xcb\" in \"\" even though it was found.")};

// One row of input and the fragments checked against its message. Each entry of contains must
// occur somewhere in the message and no entry of lacks may, so a row leaves the rest of the
// wording free.
struct Case {
    const char* name;
    std::vector<std::string> arguments;
    const char* platformVariable;  // QT_QPA_PLATFORM, nullptr: unset
    const char* display;           // DISPLAY, nullptr: unset
    std::vector<QtMessages::THeld> held;
    std::vector<std::string> contains;
    std::vector<std::string> lacks;
};

// The lacks lists carry half of the meaning. In the row with -display :1, then -display :2 and
// DISPLAY=:0, the message must name :2 and mention neither :1 nor DISPLAY, since the argument
// overrides the variable.
const std::vector<Case> Cases = {
    {"nothing given, nothing set", {}, nullptr, nullptr, {NoConnection, FoundButFailed},
     {"Keine Anzeige erreichbar", "(DISPLAY ist nicht gesetzt, WAYLAND_DISPLAY ist nicht gesetzt)"},
     {"-display", "-platform", "Fensterplattform"}},
    {"DISPLAY that no server answers", {}, nullptr, ":8935", {NoConnection, FoundButFailed},
     {"(DISPLAY=„:8935“, WAYLAND_DISPLAY ist nicht gesetzt)"}, {"-display"}},
    {"-display is named instead of DISPLAY", {"-display", ":77"}, nullptr, nullptr,
     {NoConnection, FoundButFailed},
     {"Keine Anzeige erreichbar: das Fenster kann nicht geöffnet werden (-display „:77“)."},
     {"DISPLAY ist nicht gesetzt", "Fensterplattform"}},
    {"the last -display counts, as for Qt", {"-display", ":1", "-display", ":2"}, nullptr, ":0",
     {NoConnection}, {"(-display „:2“)"}, {"„:1“", "DISPLAY="}},
    {"a platform that exists but cannot connect", {"-platform", "xcb", "-display", ":77"}, nullptr,
     nullptr, {NoConnection, FoundButFailed}, {"(-platform „xcb“, -display „:77“)"}, {"Fensterplattform"}},
    {"-platform that does not exist", {"-platform", "foo"}, nullptr, ":0", {NotFound},
     {"Die Fensterplattform „foo“ (von -platform) gibt es nicht; vorhanden sind: minimal, "
      "offscreen, xcb.", "--picture"},
     {"Keine Anzeige", "DISPLAY"}},
    {"QT_QPA_PLATFORM that does not exist", {}, "foo", ":0", {NotFound},
     {"Die Fensterplattform „foo“ (von QT_QPA_PLATFORM) gibt es nicht"}, {"Keine Anzeige"}},
    {"QT_QPA_PLATFORM is named beside the display", {}, "xcb", nullptr, {NoConnection, FoundButFailed},
     {"(QT_QPA_PLATFORM=„xcb“, DISPLAY ist nicht gesetzt"}, {}},
};

// A null value removes the variable instead of setting it empty, because the messages word an
// unset variable differently. Calling this for each row also clears what the row before has set.
void SetOrUnset(const char* variable, const char* value)
{
    if (value)
        setenv(variable, value, 1);
    else
        unsetenv(variable);
}

TEST(WindowFailure, NamesWhatWasGiven)
{
    // Copied into a string because the pointer from getenv may no longer be valid once setenv or
    // unsetenv has run.
    const std::string savedPlatform = std::getenv("QT_QPA_PLATFORM") ? std::getenv("QT_QPA_PLATFORM") : "";
    // Once is enough: no row sets this variable, and two rows expect the message to say that it is
    // not set.
    unsetenv("WAYLAND_DISPLAY");
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.name);
        SetOrUnset("QT_QPA_PLATFORM", c.platformVariable);
        SetOrUnset("DISPLAY", c.display);
        const std::string message = WindowFailure::Message(c.arguments, c.held, Fatal);
        for (const std::string& part : c.contains)
            EXPECT_NE(message.find(part), std::string::npos) << "lacks: " << part << "\n" << message;
        for (const std::string& part : c.lacks)
            EXPECT_EQ(message.find(part), std::string::npos) << "holds: " << part << "\n" << message;
        // These two hold for each row: the message is a single line although Fatal has several,
        // and Qt's logging categories from the held messages do not reach the user.
        EXPECT_EQ(message.find('\n'), std::string::npos) << message;
        EXPECT_EQ(message.find("qt.qpa"), std::string::npos) << message;
    }
    unsetenv("DISPLAY");
    setenv("QT_QPA_PLATFORM", savedPlatform.c_str(), 1);
}

TEST(WindowFailure, AnArgumentIsEchoedEscapedAndBounded)
{
    // The argument starts with a terminal control sequence and is 5006 bytes long: 6 for the
    // sequence and 5000 letters. Echoed raw it could change the terminal's title, and at full
    // length it would bury the message.
    const std::string message = WindowFailure::Message(
        {"-display", "\x1b]0;x\x07" + std::string(5000, 'a')}, {NoConnection}, Fatal);
    EXPECT_EQ(message.find('\x1b'), std::string::npos);
    // The escape byte must come out as four printable characters, a backslash followed by x1B in
    // capitals, rather than vanish.
    EXPECT_NE(message.find("\\x1B"), std::string::npos) << message;
    EXPECT_LT(message.size(), 400u);
}

TEST(WindowFailure, TheZoomsRefusalNamesThePictureAndTheLargestZoom)
{
    // 1920 / 5 = 384 would be wide enough, but 1080 / 5 = 216 is below 240. At zoom 4 the height
    // is 270, which fits, so 4 is the largest.
    EXPECT_EQ(FensterGraf::ZoomTooLarge(5, 1920, 1080),
              "--zoom 5 ist für diesen Bildschirm (1920 × 1080) zu groß: das Bild wäre nur 384 × 216 "
              "Bildpunkte groß, es braucht mindestens 320 × 240. Die größte Vergrößerung für diesen "
              "Bildschirm ist --zoom 4.");
    // By height alone zoom 4 would fit, as 4000 / 4 = 1000, but 1080 / 4 = 270 is narrower than
    // 320. Zoom 3 leaves 360.
    EXPECT_NE(FensterGraf::ZoomTooLarge(2, 1080, 4000).find("--zoom 3."), std::string::npos)
        << "the width is what limits a portrait screen";
}

TEST(WindowFailure, TooFewColorsNamesTheDepthAndTheLeastOne)
{
    EXPECT_EQ(WindowFailure::TooFewColors(8),
              "Die Anzeige hat eine Farbtiefe von 8 Bit je Pixel; das Fenster braucht mindestens 15 Bit. "
              "Ein Bild ohne Bildschirm schreibt orbiskop --picture DATEI.gif.");
}

TEST(WindowSystem, DisplayLostIsToldFromQtsWords)
{
    // The false rows also mention a display, XCB or Wayland, so none of these words may decide
    // alone. A false match would report a working display as lost.
    const struct {
        const char* text;
        bool lost;
    } cases[] = {
        // What the platform plugins of Qt 6 say right before they end the process.
        {"The X11 connection broke (error 1). Did the X11 server die?", true},
        {"The X11 connection broke: I/O error (code 1)", true},
        {"The Wayland connection broke. Did the Wayland compositor die?", true},
        {"The Wayland connection experienced a fatal error: Protocol error", true},
        // Warnings that leave the connection working.
        {"could not connect to display :77", false},
        {"QXcbConnection: XCB error: 3 (BadWindow), sequence: 812, resource id: 6291464", false},
        {"QStandardPaths: XDG_RUNTIME_DIR not set", false},
        {"Wayland does not support QWindow::requestActivate()", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Platform::SaysDisplayLost(QString::fromUtf8(c.text)), c.lost) << c.text;
}

// The watch sees each message after it is held, so that what it shows includes it, and also
// beyond the limit of held messages, where a lost display may come after a flood of warnings.
TEST(QtMessages, TheWatchSeesEveryMessageOnceHeld)
{
    // Static variables can be used in the lambda below without a capture. They outlive the test,
    // so a repeated run in the same process needs the clear().
    static std::vector<std::string> seen;
    static std::size_t heldWhenSeen = 0;
    seen.clear();
    // Passing nullptr brings back Qt's default handler and returns the one installed until now,
    // which the last line of the test puts back for the tests that follow.
    const QtMessageHandler before = qInstallMessageHandler(nullptr);
    QtMessages::DropHeld();
    QtMessages::Hold(nullptr, [](const QString& text) {
        seen.push_back(text.toStdString());
        heldWhenSeen = QtMessages::Held().size();
    });
    qWarning("first");
    ASSERT_EQ(seen, std::vector<std::string>{"first"});
    // The list already has one entry when the watch runs, so the message was stored before the
    // watch was called.
    EXPECT_EQ(heldWhenSeen, 1u);
    // With "first" already held, these messages go one past the limit. The lost connection then
    // arrives with the list full and must still reach the watch: 1 + HeldLimit + 1 calls in all.
    for (std::size_t i = 0; i < QtMessages::HeldLimit; ++i)
        qInfo("again");
    qWarning("The X11 connection broke (error 1). Did the X11 server die?");
    EXPECT_EQ(seen.size(), QtMessages::HeldLimit + 2);
    EXPECT_EQ(seen.back(), "The X11 connection broke (error 1). Did the X11 server die?");
    QtMessages::Hold();
    QtMessages::DropHeld();
    qInstallMessageHandler(before);
}

TEST(QtMessages, HeldUntilShownAndBounded)
{
    const QtMessageHandler before = qInstallMessageHandler(nullptr);
    QtMessages::DropHeld();
    QtMessages::Hold();
    // The capture has to start before the warning, or text printed at once would be missed.
    // Reading the captured text ends the capture, so each later check starts a new one.
    testing::internal::CaptureStderr();
    qWarning("QStandardPaths: XDG_RUNTIME_DIR not set");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "a message was not held";
    // An assertion, not an expectation, because the next line reads element 0.
    ASSERT_EQ(QtMessages::Held().size(), 1u);
    EXPECT_EQ(QtMessages::Held()[0].Type, QtWarningMsg);

    // Together with the first warning this makes 2 * HeldLimit + 1 messages, of which HeldLimit
    // may stay.
    for (std::size_t i = 0; i < 2 * QtMessages::HeldLimit; ++i)
        qWarning("again");
    EXPECT_EQ(QtMessages::Held().size(), QtMessages::HeldLimit);

    testing::internal::CaptureStderr();
    QtMessages::ShowHeld();
    const std::string shown = testing::internal::GetCapturedStderr();
    // Searching backwards from position 0 can match only at the very start. So the oldest message
    // survives the flood: those beyond the limit are left out, not the earliest ones.
    EXPECT_EQ(shown.rfind("QStandardPaths: XDG_RUNTIME_DIR not set\n", 0), 0u) << shown;
    EXPECT_NE(shown.find("weitere Meldungen von Qt"), std::string::npos);
    // Showing also empties the list, so the same messages are not printed twice.
    EXPECT_TRUE(QtMessages::Held().empty());

    qWarning("dropped");
    QtMessages::DropHeld();
    testing::internal::CaptureStderr();
    QtMessages::ShowHeld();
    // Nothing at all may appear, not even the line about further messages, so the earlier overflow
    // must not be remembered either.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    qInstallMessageHandler(before);
}

} // namespace
