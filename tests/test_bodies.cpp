// Bodies by name: the table's values are the numbers they stand for; the names are read in
// German and English in any case and nothing else is; the label shows the value with the
// language's decimal separator and the name; a named body's picture is the number's above
// the text line; the dialog takes a name and asks again for an unknown one; the help names
// every body.
#include "DialogScript.h"
#include "desktop/CanvasImage.h"
#include "ProgramFixture.h"
#include "desktop/MainWindow.h"
#include "graphics/RealNumber.h"
#include "graphics/TextOutput.h"
#include "platform/Language.h"
#include "platform/Win1252.h"
#include "program/Bodies.h"
#include "program/Headless.h"
#include "program/Options.h"
#include "program/Orbiskop.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(Bodies, EachValueIsTheNumberItsDigitsSay)
{
    ASSERT_EQ(Bodies::All().size(), 12u);
    for (const Bodies::TBody& body : Bodies::All()) {
        SCOPED_TRACE(body.German);
        double e = -1.0;
        int errorPos = 1;
        RealNumber::StrToReal(body.Digits, e, errorPos);
        EXPECT_EQ(errorPos, 0);
        EXPECT_EQ(e, body.Eccentricity) << "the number the picture is made of is the one shown";
        EXPECT_EQ(std::strlen(body.Digits), 6u) << "four digits after the point";
        EXPECT_TRUE(Orbiskop::EccentricityAllowed(body.Eccentricity));
        EXPECT_GE(body.Eccentricity, 0.0);
        EXPECT_GT(std::strlen(body.Source), 20u) << "each value names its source";
    }
}

TEST(Bodies, NamesAreReadInEitherLanguageAndAnyCase)
{
    const struct {
        const char* text;
        const char* body;  // German name, or nullptr: no body
    } cases[] = {
        {"Mars", "Mars"},       {"mars", "Mars"},       {"MARS", "Mars"},
        {"Merkur", "Merkur"},   {"mercury", "Merkur"},  {"Erde", "Erde"},
        {"earth", "Erde"},      {"Neptun", "Neptun"},   {"NEPTUNE", "Neptun"},
        {"venus", "Venus"},     {"jupiter", "Jupiter"}, {"Saturn", "Saturn"},
        {"uranus", "Uranus"},   {"pluto", "Pluto"},     {"CERES", "Ceres"},
        {"eris", "Eris"},       {"Halley", "Halleyscher Komet"},
        {"halleyscher komet", "Halleyscher Komet"},     {"Halley's Comet", "Halleyscher Komet"},
        {"Mond", nullptr},      {"Marss", nullptr},     {"Mar", nullptr},
        {" Mars", nullptr},     {"Mars ", nullptr},     {"Halleyscher", nullptr},
        {"Halleyscher  Komet", nullptr},                {"", nullptr},
        {"0.0934", nullptr},    {"M\xE4rs", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        const Bodies::TBody* body = Bodies::Find(c.text);
        if (c.body == nullptr) {
            EXPECT_EQ(body, nullptr);
            continue;
        }
        ASSERT_NE(body, nullptr);
        EXPECT_STREQ(body->German, c.body);
        double e = -1.0;
        EXPECT_TRUE(Bodies::ReadEccentricity(c.text, e));
        EXPECT_EQ(e, body->Eccentricity);
    }
    // A number is read as the dialog reads it; anything else is no eccentricity.
    double e = 0.0;
    EXPECT_TRUE(Bodies::ReadEccentricity("0,25", e));
    EXPECT_EQ(e, 0.25);
    EXPECT_FALSE(Bodies::ReadEccentricity("Mond", e));
}

TEST(Bodies, LabelShowsValueAndNameInTheLanguageAndANumberAsTyped)
{
    const struct {
        Language::TLanguage language;
        const char* text;
        const char* label;
    } cases[] = {
        {Language::TLanguage::German, "mars", "0,0934 (Mars)"},
        {Language::TLanguage::German, "EARTH", "0,0167 (Erde)"},
        {Language::TLanguage::German, "halley", "0,9679 (Halleyscher Komet)"},
        {Language::TLanguage::German, "0.0934", "0.0934"},
        {Language::TLanguage::German, "0,70", "0,70"},
        {Language::TLanguage::English, "Mars", "0.0934 (Mars)"},
        {Language::TLanguage::English, "neptun", "0.0086 (Neptune)"},
        {Language::TLanguage::English, "Halleyscher Komet", "0.9679 (Halley's Comet)"},
        {Language::TLanguage::English, "0,5", "0,5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(Language::Use(c.language));
        EXPECT_EQ(Bodies::LabelText(c.text), c.label);
    }
    Language::Use(Language::TLanguage::German);
}

TEST(Bodies, HelpNamesEveryBodyInBothLanguages)
{
    for (const Language::TLanguage language : {Language::TLanguage::German, Language::TLanguage::English}) {
        ASSERT_TRUE(Language::Use(language));
        const std::string help = Options::HelpText();
        for (const Bodies::TBody& body : Bodies::All()) {
            EXPECT_NE(help.find(body.OtherName ? body.OtherName : body.German), std::string::npos) << body.German;
            if (!body.OtherName) {
                EXPECT_NE(help.find(body.English), std::string::npos) << body.English;
            }
        }
    }
    Language::Use(Language::TLanguage::German);
}

// The picture of a run without a window after some steps, as the canvas holds it.
QImage PictureOf(const std::vector<std::string>& arguments)
{
    Options::TOptions options;
    std::string message;
    EXPECT_TRUE(Options::Parse(arguments, options, message)) << message;
    Headless::SetUpScene(options);
    Headless::Step(options.Steps);
    return CanvasImage::View(FensterGraf::Canvas->Image).copy();
}

// Above the text line the picture of a named body is that of its number; in the text line
// the label differs, as it shows the name too.
TEST(Bodies, NamedBodysPictureIsTheNumbersAboveTheTextLine)
{
    delete FensterGraf::Grundfenster;  // the canvas of a picture without a window
    for (const char* name : {"Mars", "erde", "Halley", "Pluto"}) {
        SCOPED_TRACE(name);
        const std::string digits = Bodies::Find(name)->Digits;
        const std::vector<std::string> common = {"--picture", "unused.gif", "--size", "640x480", "--steps",
                                                 "450", "--compare", "--velocity"};
        std::vector<std::string> named = common, numbered = common;
        named.push_back(name);
        numbered.push_back(digits);
        const QImage byName = PictureOf(named);
        const QImage byNumber = PictureOf(numbered);
        const int textTop = Orbiskop::BottomY - 3 * Kern2Graf::CharHeight;
        const QRect above(0, 0, byName.width(), textTop);
        EXPECT_EQ(byName.copy(above), byNumber.copy(above));
        EXPECT_NE(byName, byNumber) << "the label shows the name";
    }
}

TEST(Bodies, DialogTakesANameAndAsksAgainForAnUnknownOne)
{
    TestSupport::StartProgram();
    TestSupport::FirstStart({"Mond", "pluto", "n"});
    const auto& seen = TestSupport::DialogsSeen();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[1].preset, "Mond") << "the unknown name is asked for again";
    EXPECT_EQ(Orbiskop::Eccentricity, 0.2488);
    EXPECT_EQ(Orbiskop::EccentricityText, "pluto") << "the preset of the next question, as typed";
    EXPECT_TRUE(Orbiskop::RunState.Started());
}

} // namespace
