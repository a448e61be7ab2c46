// The catalogues made at build time from translations/*.ts: sorted as the lookup needs them,
// every entry found again, a language without one refused and said, and the language of the
// run taken from the environment as the desktop names it.
#include "base/Translation.h"
#include "platform/Catalogue.h"
#include "platform/Language.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string>

namespace {

using Language::TLanguage;

// Looks the entry up by its language code and returns a pointer into Catalogue::All, or nullptr
// when no catalogue is named "en"; the caller has to check before using it.
const Catalogue::TCatalogue* English()
{
    for (const Catalogue::TCatalogue& catalogue : Catalogue::All)
        if (std::strcmp(catalogue.Language, "en") == 0)
            return &catalogue;
    return nullptr;
}

TEST(Catalogue, EveryEntryOfTheEnglishOneIsFoundAgain)
{
    const Catalogue::TCatalogue* english = English();
    ASSERT_NE(english, nullptr);
    // The lower bound keeps the loop below from passing on a nearly empty catalogue.
    ASSERT_GT(english->Size, 50u);
    // Without this switch Tr would hand back the German source texts, and every comparison below
    // would be misleading.
    ASSERT_TRUE(Language::Use(TLanguage::English));
    for (std::size_t i = 0; i < english->Size; ++i) {
        const Catalogue::TEntry& entry = english->Entries[i];
        if (i > 0) {
            const Catalogue::TEntry& before = english->Entries[i - 1];
            // Order is by context first, then by source within one context. Both comparisons are
            // strict, so a pair that occurs twice fails just like one out of order.
            const int context = std::strcmp(before.Context, entry.Context);
            EXPECT_TRUE(context < 0 || (context == 0 && std::strcmp(before.Source, entry.Source) < 0))
                << "sorted, each once: " << entry.Context << " / " << entry.Source;
        }
        EXPECT_EQ(Translation::Tr(entry.Context, entry.Source), entry.Translation) << entry.Source;
    }
    EXPECT_EQ(Translation::Tr("Eingabe", "Abbruch"), "Cancel");
    EXPECT_EQ(Translation::Tr("ErrorReason", "der Datenträger ist voll"), "the disk is full") << "UTF-8 keys";
    // A key that is not found comes back as its own source text.
    EXPECT_EQ(Translation::Tr("Eingabe", "Zzz"), "Zzz") << "beyond the last entry";
    EXPECT_EQ(Translation::Tr("AAA", "Abbruch"), "Abbruch") << "before the first";
    // The chosen language outlives the test, so it is set back to German for those that follow.
    Language::Use(TLanguage::German);
}

TEST(Catalogue, ALanguageWithoutItsCatalogueSpeaksGermanAndSaysSo)
{
    const Catalogue::TEntry entries[] = {{"Eingabe", "Abbruch", "Cancel"}};
    // Two ways to have no English: "fr" has an entry but the wrong name, "en" has the right name
    // but a size of 0.
    const Catalogue::TCatalogue other[] = {{"fr", entries, 1}, {"en", entries, 0}};
    EXPECT_FALSE(Language::UseFrom(TLanguage::English, other)) << "none, or an empty one, is no catalogue";
    EXPECT_EQ(Language::Current(), TLanguage::German);
    EXPECT_EQ(Translation::Tr("Eingabe", "Abbruch"), "Abbruch");
    EXPECT_EQ(Language::MissingCatalogueMessage(TLanguage::English),
              "Die Texte der Sprache „en“ fehlen diesem Programm; es spricht Deutsch.");

    const Catalogue::TCatalogue own[] = {{"en", entries, 1}};
    EXPECT_TRUE(Language::UseFrom(TLanguage::English, own));
    EXPECT_EQ(Translation::Tr("Eingabe", "Abbruch"), "Cancel");
    // Succeeds although the list holds no German catalogue: the source texts are German already.
    EXPECT_TRUE(Language::UseFrom(TLanguage::German, own));
    EXPECT_EQ(Translation::Tr("Eingabe", "Abbruch"), "Abbruch");
}

// The locale variables for one case, put back afterwards.
class SystemLanguage : public testing::Test {
protected:
    static constexpr const char* Names[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    void SetUp() override
    {
        // Only variables that are set get an entry, even if empty, so a name absent from the map
        // means it was unset.
        for (const char* name : Names)
            if (const char* value = std::getenv(name))
                saved[name] = value;
    }
    void TearDown() override
    {
        for (const char* name : Names) {
            if (saved.count(name))
                setenv(name, saved[name].c_str(), 1);
            else
                unsetenv(name);
        }
    }
    std::map<std::string, std::string> saved;
};

TEST_F(SystemLanguage, TheFirstGermanOrEnglishOfTheUsersLanguages)
{
    // nullptr leaves a variable unset, "" sets it empty. LANGUAGE is a list read from the left:
    // "fr:en" passes over fr and gives English. With "fr" alone the result is German although LANG
    // says en_US, whereas an empty LANGUAGE or "C" lets LANG decide. Otherwise LC_ALL goes before
    // LC_MESSAGES, and that before LANG.
    const struct {
        const char *language, *all, *messages, *lang;
        TLanguage expected;
    } cases[] = {
        {nullptr, nullptr, nullptr, nullptr, TLanguage::German},
        {"en", nullptr, nullptr, "de_DE.UTF-8", TLanguage::English},
        {"fr:en", nullptr, nullptr, "fr_FR.UTF-8", TLanguage::English},
        {"de:en", nullptr, nullptr, "en_US.UTF-8", TLanguage::German},
        {"fr", nullptr, nullptr, "en_US.UTF-8", TLanguage::German},
        {"", nullptr, nullptr, "en_GB.UTF-8", TLanguage::English},
        {nullptr, "en_US.UTF-8", "de_DE.UTF-8", "de_DE.UTF-8", TLanguage::English},
        {nullptr, nullptr, "en_US.UTF-8", "de_DE.UTF-8", TLanguage::English},
        {nullptr, nullptr, nullptr, "C.UTF-8", TLanguage::German},
        {nullptr, nullptr, nullptr, "EN_us", TLanguage::English},
        {"C", nullptr, nullptr, "en_US.UTF-8", TLanguage::English},
    };
    for (const auto& c : cases) {
        // Same order as Names, since the loop pairs the two by index.
        const char* values[] = {c.language, c.all, c.messages, c.lang};
        std::string shown;
        for (int i = 0; i < 4; ++i) {
            // All four are set or unset for each case, so nothing remains from the case before or
            // from the environment of the run.
            if (values[i])
                setenv(Names[i], values[i], 1);
            else
                unsetenv(Names[i]);
            shown += std::string(Names[i]) + "=" + (values[i] ? values[i] : "(unset)") + " ";
        }
        EXPECT_EQ(Language::FromSystem(), c.expected) << shown;
    }
}

} // namespace
