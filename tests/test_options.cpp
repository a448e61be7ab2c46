// The command line: argument vectors with the options they give, and argument vectors with
// the German refusal they get; and the quoted echo of an argument in a message.
#include "program/Options.h"
#include "platform/Language.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Options::TMode;
using Options::TOptions;

// One argument vector that must be accepted, with the complete set of options it has to give,
// including those that stay at their defaults.
struct Accepted {
    const char* name;
    std::vector<std::string> arguments;
    TOptions expected;
};

// Builds the options for a run that names only an eccentricity. The text stays as typed while the
// value is the number read from it, so "0,7" goes with 0.7; the same text is also the one
// positional argument.
TOptions Eccentricity(const std::string& text, double value)
{
    TOptions o;
    o.HasEccentricity = true;
    o.EccentricityText = text;
    o.Eccentricity = value;
    o.Positional = {text};
    return o;
}

// Applies a change to a copy and returns it, so a row can be written as a base plus its
// differences. The base is taken by value, which leaves Defaults untouched for the other rows.
template <typename Change>
TOptions With(TOptions o, Change change)
{
    change(o);
    return o;
}

// Must stand before the table: objects in one source file are initialized in the order of their
// definitions, and the rows copy this one.
const TOptions Defaults;

// A dash followed by a digit, a point or a comma begins a number, so -,5 is an eccentricity and
// not an option. --help ends the parse where it stands: the 0.5 before it is kept as positional
// but not taken as an eccentricity, and the --bogus after it is not refused. Qt's options are
// collected together with their values, so offscreen does not end up as an eccentricity.
const std::vector<Accepted> AcceptedCases = {
    {"nothing: the window, asking", {}, Defaults},
    {"point", {"0.7"}, Eccentricity("0.7", 0.7)},
    {"comma read as a point, kept as typed", {"0,7"}, Eccentricity("0,7", 0.7)},
    {"negative number is no option", {"-0.5"}, Eccentricity("-0.5", -0.5)},
    {"negative number with comma", {"-0,5"}, Eccentricity("-0,5", -0.5)},
    {"negative number without leading digit", {"-.5"}, Eccentricity("-.5", -0.5)},
    {"negative number with comma, no leading digit", {"-,5"}, Eccentricity("-,5", -0.5)},
    {"point without leading digit", {".5"}, Eccentricity(".5", 0.5)},
    {"comma without leading digit", {",5"}, Eccentricity(",5", 0.5)},
    {"exponent", {"5e-1"}, Eccentricity("5e-1", 0.5)},
    {"plus sign", {"+0.5"}, Eccentricity("+0.5", 0.5)},
    {"options after the eccentricity", {"0.3", "--zoom", "2", "--no-notices"},
     With(Eccentricity("0.3", 0.3), [](TOptions& o) { o.Zoom = 2; o.Notices = false; })},
    {"options before the eccentricity", {"--zoom=3", "-0.25"},
     With(Eccentricity("-0.25", -0.25), [](TOptions& o) { o.Zoom = 3; })},
    {"zoom at its bounds", {"--zoom", "8"}, With(Defaults, [](TOptions& o) { o.Zoom = 8; })},
    // Whether the screen exists is known only once the window system runs.
    {"a screen by number", {"--screen", "2", "0.5"},
     With(Eccentricity("0.5", 0.5), [](TOptions& o) { o.Screen = "2"; })},
    {"a screen by name", {"--screen=HDMI-1"}, With(Defaults, [](TOptions& o) { o.Screen = "HDMI-1"; })},
    {"-- ends the options", {"--", "-0.5"}, Eccentricity("-0.5", -0.5)},
    {"help wins wherever it stands", {"0.5", "--help", "--bogus"},
     With(Defaults, [](TOptions& o) { o.Mode = TMode::Help; o.Positional = {"0.5"}; })},
    {"short help", {"-h"}, With(Defaults, [](TOptions& o) { o.Mode = TMode::Help; })},
    {"version", {"--version"}, With(Defaults, [](TOptions& o) { o.Mode = TMode::Version; })},
    {"Qt's options are set aside for Qt", {"-platform", "offscreen", "0.5", "-reverse"},
     With(Eccentricity("0.5", 0.5),
          [](TOptions& o) { o.ToolkitArguments = {"-platform", "offscreen", "-reverse"}; })},
    {"picture with its defaults", {"--picture", "bahn.gif"},
     With(Defaults, [](TOptions& o) { o.Mode = TMode::Picture; o.OutputFile = "bahn.gif"; })},
    {"picture with every option of its own",
     {"0,9", "--picture=blatt.gif", "--steps", "0", "--size", "320X240", "--compare",
      "--no-notices"},
     With(Eccentricity("0,9", 0.9), [](TOptions& o) {
         // --size is given here with a capital X and at its smallest, and 0 is the lowest number
         // of steps. --no-notices is accepted with a file, unlike --zoom and --screen.
         o.Mode = TMode::Picture;
         o.OutputFile = "blatt.gif";
         o.Steps = 0;
         o.Width = 320;
         o.Height = 240;
         o.Compare = true;
         o.Notices = false;
     })},
    {"animation with every option of its own",
     {"--animation", "folie.gif", "--steps", "1000000", "--every", "1", "--delay", "20",
      "--size", "65535x65535"},
     With(Defaults, [](TOptions& o) {
         // Each number sits on a bound: the most steps, the smallest interval, the shortest delay
         // and the largest size.
         o.Mode = TMode::Animation;
         o.OutputFile = "folie.gif";
         o.Steps = 1000000;
         o.Every = 1;
         o.DelayMs = 20;
         o.Width = o.Height = 65535;
     })},
    {"animation delay at its upper bound", {"--animation", "a.gif", "--delay=655350"},
     With(Defaults, [](TOptions& o) {
         o.Mode = TMode::Animation;
         o.OutputFile = "a.gif";
         // GIF stores the delay in hundredths of a second in 16 bits, so the most it can hold is
         // 65535 hundredths, or 655350 ms.
         o.DelayMs = 655350;
     })},
    {"areas in the window", {"--areas", "0,6"},
     With(Eccentricity("0,6", 0.6), [](TOptions& o) { o.Areas = true; })},
    {"areas in a picture and in an animation, before or after the file",
     {"--areas", "--picture", "f.gif"},
     With(Defaults, [](TOptions& o) { o.Mode = TMode::Picture; o.OutputFile = "f.gif"; o.Areas = true; })},
    {"areas after the animation", {"--animation", "f.gif", "--steps", "40", "--areas"},
     With(Defaults, [](TOptions& o) {
         // --areas comes after the file and its steps here; the order of the options must make no
         // difference.
         o.Mode = TMode::Animation;
         o.OutputFile = "f.gif";
         o.Steps = 40;
         o.Areas = true;
     })},
    {"velocity in the window", {"--velocity"}, With(Defaults, [](TOptions& o) { o.Velocity = true; })},
    {"velocity in a picture", {"--picture", "v.gif", "--velocity", "0,3"},
     With(Eccentricity("0,3", 0.3), [](TOptions& o) {
         // --velocity takes no value, so the 0,3 behind it is read as the eccentricity.
         o.Mode = TMode::Picture;
         o.OutputFile = "v.gif";
         o.Velocity = true;
     })},
    {"velocity in an animation", {"--velocity", "--animation", "v.gif"},
     With(Defaults, [](TOptions& o) { o.Mode = TMode::Animation; o.OutputFile = "v.gif"; o.Velocity = true; })},
    {"a body by its German name", {"Merkur"}, Eccentricity("Merkur", 0.2056)},
    {"a body by its English name, in any case", {"mERCURY"}, Eccentricity("mERCURY", 0.2056)},
    {"the comet by its short name", {"HALLEY", "--picture", "k.gif"},
     With(Eccentricity("HALLEY", 0.9679), [](TOptions& o) { o.Mode = TMode::Picture; o.OutputFile = "k.gif"; })},
    {"a file name that looks like a number", {"--picture", "-1.gif"},
     With(Defaults, [](TOptions& o) { o.Mode = TMode::Picture; o.OutputFile = "-1.gif"; })},
    {"English", {"--lang", "en", "0.5"},
     With(Eccentricity("0.5", 0.5), [](TOptions& o) { o.Language = "en"; })},
    {"German with a picture", {"--picture", "a.gif", "--lang=de"},
     With(Defaults, [](TOptions& o) { o.Mode = TMode::Picture; o.OutputFile = "a.gif"; o.Language = "de"; })},
    {"a folder, its bytes as given", {"--folder", "Physik/Kepler \xC3\xA4", "0.5"},
     With(Eccentricity("0.5", 0.5), [](TOptions& o) { o.Folder = "Physik/Kepler \xC3\xA4"; })},
    {"a folder after =", {"--folder=/tmp"}, With(Defaults, [](TOptions& o) { o.Folder = "/tmp"; })},
    {"the pictures folder, as the menu starts it", {"--pictures-folder"},
     With(Defaults, [](TOptions& o) { o.PicturesFolder = true; })},
};

// Compares field by field, so that a failure names the field and the others are still checked. A
// new field in TOptions needs its line here, or a wrong value in it goes unnoticed.
void ExpectSame(const TOptions& expected, const TOptions& actual)
{
    EXPECT_EQ(expected.Mode, actual.Mode);
    EXPECT_EQ(expected.HasEccentricity, actual.HasEccentricity);
    EXPECT_EQ(expected.EccentricityText, actual.EccentricityText);
    // The comparison is exact, not within a tolerance: the parse has to arrive at the same double
    // as the compiler does for the literal, with a comma just as with a point.
    EXPECT_EQ(expected.Eccentricity, actual.Eccentricity);
    EXPECT_EQ(expected.Zoom, actual.Zoom);
    // The screen is kept as text, because 2 may be a number and HDMI-1 a name.
    EXPECT_EQ(expected.Screen, actual.Screen);
    EXPECT_EQ(expected.Notices, actual.Notices);
    EXPECT_EQ(expected.Areas, actual.Areas);
    EXPECT_EQ(expected.Velocity, actual.Velocity);
    EXPECT_EQ(expected.OutputFile, actual.OutputFile);
    EXPECT_EQ(expected.Steps, actual.Steps);
    EXPECT_EQ(expected.Every, actual.Every);
    EXPECT_EQ(expected.Width, actual.Width);
    EXPECT_EQ(expected.Height, actual.Height);
    EXPECT_EQ(expected.Compare, actual.Compare);
    EXPECT_EQ(expected.DelayMs, actual.DelayMs);
    EXPECT_EQ(expected.Language, actual.Language);
    EXPECT_EQ(expected.Folder, actual.Folder);
    EXPECT_EQ(expected.PicturesFolder, actual.PicturesFolder);
    EXPECT_EQ(expected.Positional, actual.Positional);
    // Arguments meant for Qt are kept in their order, apart from the positional ones.
    EXPECT_EQ(expected.ToolkitArguments, actual.ToolkitArguments);
}

TEST(Options, AcceptedArgumentsGiveTheirOptions)
{
    for (const Accepted& c : AcceptedCases) {
        SCOPED_TRACE(c.name);
        TOptions actual;
        // Starts with some text to show that a successful parse empties the message.
        std::string message = "left over";
        EXPECT_TRUE(Options::Parse(c.arguments, actual, message)) << message;
        EXPECT_EQ("", message);
        ExpectSame(c.expected, actual);
    }
}

// One argument vector that Parse must turn down. The message is compared in full, so a change to a
// German text has to be made here too.
struct Refused {
    const char* name;
    std::vector<std::string> arguments;
    std::string message;  // the whole German message
};

// Near 1 the written text decides, not only the double. 0.99999999999999999 is nearer to 1 than to
// the next double below, about 1 - 1.1e-16, and gets a message about rounding; 1.00000000000000001
// rounds to 1 as well but is written above it, so it is plainly out of range. After --zoom, -1
// counts as a value and is refused for its range, whereas --no-notices is an option and means that
// the value is missing. An unknown option is echoed without its value, a flag given a value is
// echoed whole.
const std::vector<Refused> RefusedCases = {
    {"eccentricity 1", {"1"},
     "Ungültige Exzentrizität „1“: erwartet wird eine Zahl mit -1 < e < 1, zum Beispiel 0.5 "
     "oder 0,5."},
    {"not a number", {"abc"},
     "Ungültige Exzentrizität „abc“: erwartet wird eine Zahl mit -1 < e < 1, zum Beispiel 0.5 "
     "oder 0,5."},
    {"two commas", {"0,5,1"},
     "Ungültige Exzentrizität „0,5,1“: erwartet wird eine Zahl mit -1 < e < 1, zum Beispiel "
     "0.5 oder 0,5."},
    {"negative text that is no number", {"-5x"},
     "Ungültige Exzentrizität „-5x“: erwartet wird eine Zahl mit -1 < e < 1, zum Beispiel 0.5 "
     "oder 0,5."},
    {"rounds to 1", {"0.99999999999999999"},
     "Die Exzentrizität „0.99999999999999999“ liegt so nahe bei 1, dass sie als Zahl auf 1 "
     "gerundet wird; erwartet wird eine Zahl mit -1 < e < 1."},
    {"rounds to -1, with comma and exponent", {"-9,9999999999999999e-1"},
     "Die Exzentrizität „-9,9999999999999999e-1“ liegt so nahe bei -1, dass sie als Zahl auf "
     "-1 gerundet wird; erwartet wird eine Zahl mit -1 < e < 1."},
    {"just above 1 is plainly outside", {"1.00000000000000001"},
     "Ungültige Exzentrizität „1.00000000000000001“: erwartet wird eine Zahl mit -1 < e < 1, "
     "zum Beispiel 0.5 oder 0,5."},
    {"a body the table does not hold", {"Mond"},
     "Ungültige Exzentrizität „Mond“: erwartet wird eine Zahl mit -1 < e < 1, zum Beispiel 0.5 "
     "oder 0,5."},
    {"a body's name with a blank after it", {"Mars "},
     "Ungültige Exzentrizität „Mars “: erwartet wird eine Zahl mit -1 < e < 1, zum Beispiel 0.5 "
     "oder 0,5."},
    {"half a name", {"Halleyscher"},
     "Ungültige Exzentrizität „Halleyscher“: erwartet wird eine Zahl mit -1 < e < 1, zum "
     "Beispiel 0.5 oder 0,5."},
    {"a second eccentricity", {"0.5", "--zoom", "2", "0.6"},
     "Nur eine Exzentrizität ist erlaubt, „0.6“ ist zu viel (nach „0.5“)."},
    {"after -- nothing is an option", {"--", "--zoom"},
     "Ungültige Exzentrizität „--zoom“: erwartet wird eine Zahl mit -1 < e < 1, zum Beispiel "
     "0.5 oder 0,5."},
    {"unknown long option", {"--colour"},
     "„--colour“ ist keine Option dieses Programms; eine Übersicht gibt orbiskop --help."},
    {"unknown long option with a value", {"--colour=red"},
     "„--colour“ ist keine Option dieses Programms; eine Übersicht gibt orbiskop --help."},
    {"unknown short option", {"-z"},
     "„-z“ ist keine Option dieses Programms; eine Übersicht gibt orbiskop --help."},
    {"zoom 0", {"--zoom", "0"}, "--zoom verlangt eine ganze Zahl von 1 bis 8, nicht „0“."},
    {"zoom 9", {"--zoom", "9"}, "--zoom verlangt eine ganze Zahl von 1 bis 8, nicht „9“."},
    {"zoom x", {"--zoom=x"}, "--zoom verlangt eine ganze Zahl von 1 bis 8, nicht „x“."},
    {"zoom not whole", {"--zoom", "2.0"}, "--zoom verlangt eine ganze Zahl von 1 bis 8, nicht „2.0“."},
    {"zoom negative", {"--zoom", "-1"}, "--zoom verlangt eine ganze Zahl von 1 bis 8, nicht „-1“."},
    {"zoom missing", {"--zoom"},
     "Nach --zoom fehlt der Wert: --zoom verlangt eine ganze Zahl von 1 bis 8."},
    {"zoom followed by an option", {"--zoom", "--no-notices"},
     "Nach --zoom fehlt der Wert: --zoom verlangt eine ganze Zahl von 1 bis 8."},
    {"zoom given twice", {"--zoom", "2", "--zoom", "3"}, "--zoom ist mehrfach angegeben."},
    {"flag with a value", {"--no-notices=1"},
     "--no-notices nimmt keinen Wert, „--no-notices=1“ ist falsch."},
    {"Qt option without its value", {"-platform"}, "Nach -platform fehlt der Wert."},
    {"picture and animation", {"--picture", "a.gif", "--animation", "b.gif"},
     "--picture und --animation schließen einander aus: es wird entweder ein Bild oder eine "
     "Animation geschrieben."},
    {"picture without a name", {"--picture="},
     "Nach --picture fehlt der Wert: --picture verlangt einen Dateinamen, zum Beispiel "
     "bahn.gif."},
    {"steps without a file", {"--steps", "10"},
     "--steps gilt nur zusammen mit --picture DATEI oder --animation DATEI."},
    {"compare without a file", {"0.5", "--compare"},
     "--compare gilt nur zusammen mit --picture DATEI oder --animation DATEI."},
    {"size without a file", {"--size", "800x600"},
     "--size gilt nur zusammen mit --picture DATEI oder --animation DATEI."},
    {"every with a picture", {"--picture", "a.gif", "--every", "3"},
     "--every gilt nur zusammen mit --animation DATEI."},
    {"delay without a file", {"--delay", "50"}, "--delay gilt nur zusammen mit --animation DATEI."},
    {"zoom with a picture", {"--zoom", "2", "--picture", "a.gif"},
     "--zoom gilt nur für den Bildschirm, nicht für eine Datei; die Größe der Datei gibt "
     "--size an."},
    {"screen with an animation", {"--animation", "a.gif", "--screen", "2"},
     "--screen gilt nur für den Bildschirm, nicht für eine Datei; die Größe der Datei gibt "
     "--size an."},
    {"screen missing", {"--screen"},
     "Nach --screen fehlt der Wert: --screen verlangt die Nummer eines Bildschirms (1 ist der "
     "Hauptbildschirm) oder seinen Namen, zum Beispiel HDMI-1."},
    {"screen given twice", {"--screen", "1", "--screen", "2"}, "--screen ist mehrfach angegeben."},
    {"steps negative", {"--picture", "a.gif", "--steps", "-1"},
     "--steps verlangt eine ganze Zahl von 0 bis 1000000, nicht „-1“."},
    {"steps absurd", {"--picture", "a.gif", "--steps", "1000001"},
     "--steps verlangt eine ganze Zahl von 0 bis 1000000, nicht „1000001“."},
    {"steps beyond any integer", {"--picture", "a.gif", "--steps", "99999999999999999999"},
     "--steps verlangt eine ganze Zahl von 0 bis 1000000, nicht „99999999999999999999“."},
    {"every 0", {"--animation", "a.gif", "--every", "0"},
     "--every verlangt eine ganze Zahl von 1 bis 1000000, nicht „0“."},
    {"delay below two hundredths", {"--animation", "a.gif", "--delay", "19"},
     "--delay verlangt eine Zahl von Millisekunden von 20 bis 655350 (GIF zählt "
     "Hundertstelsekunden, weniger als 2 spielen Betrachter als 10 ab), nicht „19“."},
    {"language we have no texts for", {"--lang", "fr"},
     "--lang verlangt de (Deutsch) oder en (Englisch), nicht „fr“."},
    {"language as a region", {"--lang=en_US"},
     "--lang verlangt de (Deutsch) oder en (Englisch), nicht „en_US“."},
    {"language missing", {"0.5", "--lang"},
     "Nach --lang fehlt der Wert: --lang verlangt de (Deutsch) oder en (Englisch)."},
    {"language given twice", {"--lang", "de", "--lang", "en"}, "--lang ist mehrfach angegeben."},
    {"folder missing", {"--folder"},
     "Nach --folder fehlt der Wert: --folder verlangt einen Ordner, zum Beispiel Physik/Kepler."},
    {"folder given twice", {"--folder", "a", "--folder", "b"}, "--folder ist mehrfach angegeben."},
    {"folder with a picture", {"--picture", "a.gif", "--folder", "b"},
     "--folder gilt nur für das Fenster, nicht für eine Datei; wohin die Datei geht, sagt ihr "
     "Name."},
    {"pictures folder with an animation", {"--pictures-folder", "--animation", "a.gif"},
     "--pictures-folder gilt nur für das Fenster, nicht für eine Datei; wohin die Datei geht, "
     "sagt ihr Name."},
    {"both folders", {"--pictures-folder", "--folder", "b"},
     "--folder und --pictures-folder schließen einander aus: Infotext und Bilder kommen aus "
     "einem Ordner."},
    {"pictures folder with a value", {"--pictures-folder=b"},
     "--pictures-folder nimmt keinen Wert, „--pictures-folder=b“ ist falsch."},
    {"delay beyond the GIF field", {"--animation", "a.gif", "--delay", "655351"},
     "--delay verlangt eine Zahl von Millisekunden von 20 bis 655350 (GIF zählt "
     "Hundertstelsekunden, weniger als 2 spielen Betrachter als 10 ab), nicht „655351“."},
};

// Ends with a blank so that the quoted size can be put directly behind it.
const std::string SizeRefusal =
    "--size verlangt BREITExHÖHE, von 320x240 bis 65535x65535 Bildpunkte, zum Beispiel "
    "1920x1080, nicht ";

TEST(Options, RefusedArgumentsGetTheirMessage)
{
    // The table is constant, so the cases made in the loops below are added to a copy.
    std::vector<Refused> cases = RefusedCases;
    // Each size breaks one rule: one pixel under the smallest width or height, one over the
    // largest, a missing half, a third number, a sign, blanks. The literals outlive the loop, so
    // the name stored with each case stays valid.
    for (const char* size : {"319x240", "320x239", "65536x1080", "1920x65536", "1920", "1920x",
                             "x1080", "1920x1080x2", "+1920x1080", "1920 x 1080"})
        cases.push_back({size, {"--picture", "a.gif", "--size", size},
                         SizeRefusal + "„" + size + "“."});
    // A number needs a digit before its exponent; without one the text is no eccentricity.
    for (const char* junk : {".", ",", "-.", "+,", "e5", "E-985", ".e-6", ",e3"})
        cases.push_back({junk, {junk},
                         std::string("Ungültige Exzentrizität „") + junk +
                             "“: erwartet wird eine Zahl mit -1 < e < 1, zum Beispiel 0.5 oder 0,5."});
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh options for each case, so nothing that a refused parse has already set reaches the
        // next one.
        TOptions actual;
        std::string message;
        EXPECT_FALSE(Options::Parse(c.arguments, actual, message));
        // Compares the whole message, which also shows which of several possible refusals comes
        // first.
        EXPECT_EQ(c.message, message);
    }
}

// A message must stay on one readable line whatever the argument holds. Characters that can be
// shown are kept, control characters and bytes that are not UTF-8 become escapes, and what goes
// beyond 40 characters is replaced by an ellipsis.
TEST(Options, QuotedEchoIsShortVisibleAndOnOneLine)
{
    const struct {
        const char* name;
        std::string argument;
        std::string shown;
    } cases[] = {
        {"plain", "0.5x", "„0.5x“"},
        {"umlauts kept", "Größe", "„Größe“"},
        {"line breaks and tabs", "a\nb\r\tc", "„a\\nb\\r\\tc“"},
        {"other control characters", std::string("a\x01\x7f", 3) + std::string(1, '\0'),
         "„a\\x01\\x7F\\x00“"},
        {"bytes that are not UTF-8", "a\xff\xc3(\xe2\x82", "„a\\xFF\\xC3(\\xE2\\x82“"},
        {"overlong and surrogate encodings", "\xc0\xaf\xed\xa0\x80", "„\\xC0\\xAF\\xED\\xA0\\x80“"},
        {"C1 control and direction override", "\xc2\x85\xe2\x80\xae", "„\\u0085\\u202E“"},
        {"exactly 40 characters", std::string(40, 'a'), "„" + std::string(40, 'a') + "“"},
        {"41 characters cut", std::string(41, 'a'), "„" + std::string(40, 'a') + "…“"},
        {"cut counts characters, not bytes", std::string(20, 'a') + "ä" + std::string(30, 'b'),
         "„" + std::string(20, 'a') + "ä" + std::string(19, 'b') + "…“"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Quoted adds the German quotation marks itself, so they belong to the expected text.
        EXPECT_EQ(c.shown, Options::Quoted(c.argument));
    }
}

// Each line break is shown as two characters, a backslash and an n, and the echo is cut, so the
// length of the message does not depend on that of the argument.
TEST(Options, MessageForAHugeArgumentStaysShort)
{
    TOptions options;
    std::string message;
    EXPECT_FALSE(Options::Parse({std::string(131071, '\n')}, options, message));
    EXPECT_LT(message.size(), 250u);
    // Looks for a real line break; the escaped one does not count.
    EXPECT_EQ(std::string::npos, message.find('\n'));
}

// The language is read before the parse, so that the parse's refusals speak it: the same
// argument must count as --lang's value as the parse reads it, wherever a refusal stops it.
TEST(Options, LanguageRequestReadsTheArgumentsAsTheParseDoes)
{
    // --picture takes no option as its value, so the --lang behind it still counts. Qt's -display
    // takes whatever follows, and --lang is swallowed there. Of two requests the first is used, as
    // the parse refuses the second as a repetition. The result is empty when there is no request,
    // no value, or a language without texts.
    const struct {
        const char* name;
        std::vector<std::string> arguments;
        std::string language;
    } cases[] = {
        {"none", {"0.5", "--zoom", "2"}, ""},
        {"after a blank", {"--lang", "en"}, "en"},
        {"after =", {"0.5", "--lang=de"}, "de"},
        {"after a refused argument", {"--bogus", "--zoom", "9", "--lang", "en"}, "en"},
        {"after an option missing its value", {"--picture", "--lang", "en"}, "en"},
        {"as another option's value", {"--picture=--lang", "en"}, ""},
        {"as the value of Qt's option", {"-display", "--lang", "en"}, ""},
        {"after --", {"--", "--lang", "en"}, ""},
        {"not a language", {"--lang", "fr"}, ""},
        {"its value missing", {"--lang", "--zoom", "2"}, ""},
        {"the first of two", {"--lang", "en", "--lang", "de"}, "en"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the request is read here; refusing a wrong language is left to Parse, which the
        // cases with fr above check.
        EXPECT_EQ(c.language, Options::LanguageRequest(c.arguments));
    }
}

// The list is kept by hand, so a new option has to be added here as well. Besides the options it
// looks for the rule for the default zoom, the name of the info file, the return value and the key
// that stops a run.
TEST(Options, HelpNamesEveryOption)
{
    // The expected placeholders, such as DATEI and SPRACHE, are the German ones, so this test
    // needs German as the language in use.
    const std::string help = Options::HelpText();
    for (const char* option : {"--zoom N", "--screen N", "--no-notices", "--picture DATEI", "--animation DATEI",
                               "--steps N", "--every K", "--size BxH", "--compare", "--delay MS", "--areas", "--velocity",
                               "--lang SPRACHE", "--help", "--version", "max(1, Bildschirmhöhe / 1000",
                               "orbiskop.txt", "Rückgabewert: 0", "Strg+C"})
        EXPECT_NE(std::string::npos, help.find(option)) << option;
}

// A web page's address: the same options by their names without dashes, e for the
// eccentricity, escapes as in every address; only what a page can take; the desktop's
// refusals, and one of its own for what a page cannot take.
TEST(Options, PageAddressGivesTheCommandLinesOptions)
{
    // A query and the command line it stands for. The options come first in the order given, each
    // joined to its value by =, and the eccentricity goes last behind --, wherever e stood in the
    // query. That way a value such as -0.5, or one that looks like an option, can only be read as
    // an eccentricity.
    struct Case {
        const char* query;
        std::vector<std::string> arguments;
    } cases[] = {
        {"", {}},
        {"?", {}},
        {"?e=0.7", {"--", "0.7"}},
        {"e=0,7&compare&areas&zoom=2&lang=en", {"--compare", "--areas", "--zoom=2", "--lang=en", "--", "0,7"}},
        {"?e=-0.5&&no-notices", {"--no-notices", "--", "-0.5"}},
        {"?e=%2D0%2C25+", {"--", "-0,25 "}},
        {"?velocity&e=", {"--velocity", "--", ""}},
        {"?zoom=%zz", {"--zoom=%zz"}},
    };
    // The leading question mark may be missing, and empty parts between two & are skipped.
    // %2D0%2C25+ becomes "-0,25 ", because + stands for a blank; %zz is no valid escape and stays
    // as it is. An e without text still gives an argument, the empty one, which is left to the
    // parse to judge.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        std::string message;
        EXPECT_EQ(Options::QueryArguments(c.query, message), c.arguments);
        EXPECT_EQ(message, "");
    }
    TOptions options;
    std::string message;
    // ParseQuery takes the query through to finished options. The check is fatal because the
    // fields below mean nothing after a refusal.
    ASSERT_TRUE(Options::ParseQuery("?e=0,7&compare&areas&zoom=2&lang=en", options, message)) << message;
    EXPECT_TRUE(options.HasEccentricity);
    EXPECT_EQ(options.EccentricityText, "0,7");
    // Allows a few units in the last place, unlike the exact comparison in ExpectSame.
    EXPECT_DOUBLE_EQ(options.Eccentricity, 0.7);
    EXPECT_TRUE(options.Compare);  // a page's: the comparison question's preset, no file
    EXPECT_TRUE(options.Areas);
    EXPECT_EQ(options.Zoom, 2);
    EXPECT_EQ(options.Language, "en");
    // The command line refuses --compare without a file; a page has none and accepts it, and the
    // mode must stay the interactive one.
    EXPECT_EQ(options.Mode, TMode::Interactive);
}

// A name the page knows but with a wrong value gets the same message as on the command line, with
// the option's dashes. Any other name gets the page's own refusal.
TEST(Options, PageAddressRefusesAsTheCommandLineDoes)
{
    // The common end of the page's refusal; each row puts the quoted name in front of it.
    const std::string pageOnly = "ist keine Angabe dieser Seite; sie kennt e (die Exzentrizität), compare, "
                                 "areas, velocity, zoom, no-notices und lang, zum Beispiel ?e=0.7&lang=en.";
    // The refusal quotes the name alone, without its value: picture=a.gif gives „picture“.
    // --picture and --folder are valid on the command line but not here, and --zoom with its
    // dashes is an unknown name, since a page's names are written without them.
    const struct {
        const char* query;
        std::string message;
    } cases[] = {
        {"?e=1.5", "Ungültige Exzentrizität „1.5“: erwartet wird eine Zahl mit -1 < e < 1, zum Beispiel 0.5 oder 0,5."},
        {"?e=0.5&e=0.6", "Nur eine Exzentrizität ist erlaubt, „0.6“ ist zu viel (nach „0.5“)."},
        {"?zoom=9", "--zoom verlangt eine ganze Zahl von 1 bis 8, nicht „9“."},
        {"?zoom", "Nach --zoom fehlt der Wert: --zoom verlangt eine ganze Zahl von 1 bis 8."},
        {"?areas=1", "--areas nimmt keinen Wert, „--areas=1“ ist falsch."},
        {"?lang=fr", "--lang verlangt de (Deutsch) oder en (Englisch), nicht „fr“."},
        {"?picture=a.gif", "„picture“ " + pageOnly},
        {"?folder=/tmp", "„folder“ " + pageOnly},
        {"?--zoom=2", "„--zoom“ " + pageOnly},
        {"?x", "„x“ " + pageOnly},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query);
        TOptions options;
        std::string message;
        // The parse must fail, not merely leave a message behind.
        EXPECT_FALSE(Options::ParseQuery(c.query, options, message));
        EXPECT_EQ(message, c.message);
    }
}

// The refusal lists the page's options from the option table, in the run's language, and
// each one it names is one the page takes.
TEST(Options, PageRefusalNamesWhatThePageTakes)
{
    // The language is shared by the whole process. If it could not be switched, the English text
    // below could not appear, so the test ends here.
    ASSERT_TRUE(Language::Use(Language::TLanguage::English));
    TOptions options;
    std::string message;
    EXPECT_FALSE(Options::ParseQuery("?folder=/tmp", options, message));
    // Switches back before anything is compared, because the other tests expect German messages.
    Language::Use(Language::TLanguage::German);
    EXPECT_EQ(message, "“folder” is not a setting of this page; it knows e (the eccentricity), compare, areas, "
                       "velocity, zoom, no-notices and lang, for example ?e=0.7&lang=en.");
    // Tries every option the refusal has just named, each alone and with a valid value where it
    // needs one. The eccentricity, e, is covered by the tests above.
    for (const char* query : {"?compare", "?areas", "?velocity", "?zoom=2", "?no-notices", "?lang=en"})
        EXPECT_TRUE(Options::ParseQuery(query, options, message)) << query << ": " << message;
}

} // namespace
