// The program's texts in other languages, made at build time from translations/*.ts
// (translations/catalogue.py): per language, the text for each German source text of a unit.
#pragma once

#include <cstddef>
#include <span>

namespace Catalogue {

struct TEntry {
    const char* Context;      // the unit's name, as Translation::Tr names it
    const char* Source;       // the German text, UTF-8
    const char* Translation;  // the text in the catalogue's language, UTF-8
};

struct TCatalogue {
    const char* Language;  // "en"
    const TEntry* Entries; // sorted by Context, then Source, byte by byte (strcmp)
    std::size_t Size;
};

// Every catalogue built into the program.
extern const std::span<const TCatalogue> All;

} // namespace Catalogue
