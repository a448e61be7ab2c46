// The texts' lookup: values filled into %1 ... %9 in one pass, whatever they hold; without a
// catalogue every text is its German source; with the English one a text it does not know
// stays German, and a known one comes back translated.
#include "platform/Language.h"
#include "base/Translation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks the filling of placeholders, the lookup of a text by context and source, and the reading
// of language codes. The filling runs through a table of texts, values and results. The lookup is
// tried in German, English and German again within one test, because Language::Use changes a
// setting that later Tr calls depend on; that test expects German at its start and restores it at
// its end.
TEST(Translation, FillReplacesPlaceholdersInOnePass)
{
    const struct {
        const char* name;
        std::string text;
        std::vector<std::string> values;
        // In "%1 und %2" with the values "%2" and "b", the inserted "%2" is output and not looked
        // at again, giving "%2 und b"; replacing one placeholder after the other would give "b und
        // b".
        std::string filled;
    } cases[] = {
        {"one value", "Nach %1 fehlt der Wert.", {"--zoom"}, "Nach --zoom fehlt der Wert."},
        {"a value is never read again", "%1 und %2", {"%2", "b"}, "%2 und b"},
        {"the same placeholder twice", "%1x%1", {"7"}, "7x7"},
        {"values in the order the text wants", "%2 vor %1", {"a", "b"}, "b vor a"},
        {"a percent sign that is no placeholder", "(%3 %)", {"a", "b", "50"}, "(50 %)"},
        {"a placeholder without its value stays", "%1 %2", {"a"}, "a %2"},
        {"%0 is no placeholder", "%0", {"a"}, "%0"},
        {"a percent sign at the end", "100%", {}, "100%"},
        {"bytes taken as they are", "\"%1\"", {"\xff\xfe"}, "\"\xff\xfe\""},
        {"the ninth value", "%9", {"1", "2", "3", "4", "5", "6", "7", "8", "nine"}, "nine"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The views point into the row's own strings, which outlive the calls below.
        std::vector<std::string_view> values(c.values.begin(), c.values.end());
        // A braced list has its length fixed in the source, so each number of values needs its own
        // call.
        switch (values.size()) {
        case 0: EXPECT_EQ(Translation::Fill(c.text, {}), c.filled); break;
        case 1: EXPECT_EQ(Translation::Fill(c.text, {values[0]}), c.filled); break;
        case 2: EXPECT_EQ(Translation::Fill(c.text, {values[0], values[1]}), c.filled); break;
        case 3: EXPECT_EQ(Translation::Fill(c.text, {values[0], values[1], values[2]}), c.filled); break;
        // Reads nine values: a new row must have none to three or exactly nine, as four to eight
        // would index past the end.
        default:
            EXPECT_EQ(Translation::Fill(c.text, {values[0], values[1], values[2], values[3], values[4],
                                                 values[5], values[6], values[7], values[8]}),
                      c.filled);
        }
    }
}

TEST(Translation, GermanWithoutACatalogueEnglishWithIt)
{
    EXPECT_EQ(Language::Current(), Language::TLanguage::German);
    EXPECT_EQ(Translation::Tr("Eingabe", "Abbruch"), "Abbruch");
    ASSERT_TRUE(Language::Use(Language::TLanguage::English));
    EXPECT_EQ(Language::Current(), Language::TLanguage::English);
    EXPECT_EQ(Translation::Tr("Eingabe", "Abbruch"), "Cancel");
    EXPECT_EQ(Translation::Tr("Eingabe", "kein bekannter Text"), "kein bekannter Text");
    EXPECT_EQ(Translation::Tr("Unbekannt", "Abbruch"), "Abbruch") << "the context counts";
    ASSERT_TRUE(Language::Use(Language::TLanguage::German));
    EXPECT_EQ(Translation::Tr("Eingabe", "Abbruch"), "Abbruch");
}

TEST(Translation, LanguageCodes)
{
    Language::TLanguage language = Language::TLanguage::German;
    EXPECT_TRUE(Language::FromCode("en", language));
    EXPECT_EQ(language, Language::TLanguage::English);
    // Read after "en", so German here must have been written by the call and is not the starting
    // value.
    EXPECT_TRUE(Language::FromCode("de", language));
    EXPECT_EQ(language, Language::TLanguage::German);
    // Codes must match whole and in lower case; a region suffix or a longer word is refused.
    for (const char* code : {"", "EN", "en_US", "fr", "deutsch"})
        EXPECT_FALSE(Language::FromCode(code, language)) << code;
}

} // namespace
