// The catalogue of the run behind Translation::Tr: none for German, the built-in one of the
// language otherwise, looked up by binary search.
#include "platform/Language.h"

#include "base/Translation.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace Language {

namespace {

// UseFrom changes this, Installed and Translation's lookup together, so LookUp is handed out only
// while Installed points at a catalogue.
TLanguage Chosen = TLanguage::German;
const Catalogue::TCatalogue* Installed = nullptr;  // the catalogue of the run; null for German

// Orders by context, then by source, in strcmp's byte order. A catalogue's entries must be sorted
// the same way, or the binary search misses texts that are there.
bool Before(const Catalogue::TEntry& entry, const std::pair<const char*, const char*>& key)
{
    const int context = std::strcmp(entry.Context, key.first);
    return context < 0 || (context == 0 && std::strcmp(entry.Source, key.second) < 0);
}

std::string LookUp(const char* context, const char* source)
{
    const Catalogue::TEntry* end = Installed->Entries + Installed->Size;
    const auto key = std::make_pair(context, source);
    const Catalogue::TEntry* found = std::lower_bound(Installed->Entries, end, key, Before);
    // lower_bound gives the first entry not before the key, which may be the end or a different
    // text, so both strings are compared again. The end is tested first because it must not be
    // dereferenced.
    if (found == end || std::strcmp(found->Context, context) != 0 || std::strcmp(found->Source, source) != 0)
        return {};
    return found->Translation;
}

const char* Code(TLanguage language)
{
    return language == TLanguage::English ? "en" : "de";
}

// The language part of a locale name: "de" of "de_AT.UTF-8@euro", "en" of "en-GB".
std::string_view LanguagePart(std::string_view name)
{
    return name.substr(0, name.find_first_of("_-.@"));
}

// Only part is lowered, so code must be two lower-case letters: "DE" matches "de".
bool IsCode(std::string_view part, const char* code)
{
    return part.size() == 2 && std::tolower(static_cast<unsigned char>(part[0])) == code[0] &&
           std::tolower(static_cast<unsigned char>(part[1])) == code[1];
}

// Length alone rules out "C" and "POSIX", so LANGUAGE=C still leaves the choice to the locale
// variables.
bool IsLanguageName(std::string_view part)
{
    return (part.size() == 2 || part.size() == 3) &&
           std::all_of(part.begin(), part.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; });
}

std::string Variable(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

} // namespace

TLanguage FromSystem()
{
    // The names of LANGUAGE that name a language at all (two or three letters before any
    // territory, code set or modifier) count; without one, the locale's own messages setting.
    std::vector<std::string_view> parts;
    // The parts are views into this string, so it must live until the last loop has ended;
    // messages is declared outside its block for the same reason.
    const std::string list = Variable("LANGUAGE");
    for (std::string_view rest = list; !rest.empty();) {
        const std::size_t colon = rest.find(':');
        const std::string_view part = LanguagePart(rest.substr(0, colon));
        if (IsLanguageName(part))
            parts.push_back(part);
        // "fr:en_GB:de" gives fr, en and de; the last loop passes over fr and returns English at
        // en.
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    }
    std::string messages;
    if (parts.empty()) {
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
            if (messages = Variable(name); !messages.empty())
                break;
        parts.push_back(LanguagePart(messages));
    }
    for (const std::string_view part : parts) {
        if (IsCode(part, "de"))
            return TLanguage::German;
        if (IsCode(part, "en"))
            return TLanguage::English;
    }
    return TLanguage::German;
}

// Unlike IsCode this is case-sensitive, and language keeps its value when the result is false.
bool FromCode(std::string_view code, TLanguage& language)
{
    if (code == "de")
        language = TLanguage::German;
    else if (code == "en")
        language = TLanguage::English;
    else
        return false;
    return true;
}

bool Use(TLanguage language)
{
    return UseFrom(language, Catalogue::All);
}

bool UseFrom(TLanguage language, std::span<const Catalogue::TCatalogue> catalogues)
{
    // Back to German first, so a failed search leaves no earlier catalogue in use.
    Chosen = TLanguage::German;
    Installed = nullptr;
    Translation::SetLookup(nullptr);
    if (language == TLanguage::German)
        return true;
    const auto found = std::find_if(catalogues.begin(), catalogues.end(), [language](const Catalogue::TCatalogue& c) {
        // An empty catalogue counts as missing.
        return std::strcmp(c.Language, Code(language)) == 0 && c.Size > 0;
    });
    if (found == catalogues.end())
        return false;
    // Points into the caller's span, whose catalogues must outlive their use here.
    Installed = &*found;
    Chosen = language;
    Translation::SetLookup(LookUp);
    return true;
}

std::string MissingCatalogueMessage(TLanguage language)
{
    return Translation::Fill(
        Translation::Tr("Language", "Die Texte der Sprache „%1“ fehlen diesem Programm; es spricht Deutsch."),
        {Code(language)});
}

// The language in use, which is German after a failed Use, whatever was asked for.
TLanguage Current()
{
    return Chosen;
}

} // namespace Language
