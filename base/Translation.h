// The program's texts in the language of the run. German is the source: every text stands in
// the code in German, as Tr(context, text) with its unit's name as the context, and Tr looks it
// up in the catalogue that Language::Use installs. Without one (German, or a language we have
// no catalogue for) Tr gives the German text unchanged. Plain C++, so that the GIF writer,
// which knows nothing of Qt, speaks every language too.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// Marks a text in a static table for the translation tools; the table keeps the German text,
// and the code passes it through Tr(context, entry) where it shows it. Qt defines the same.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(context, text) text
#endif

namespace Translation {

// A catalogue: the text for a German source text in a context, UTF-8, or "" when it has none.
using TLookup = std::string (*)(const char* context, const char* source);

// Installs the catalogue of the run; nullptr (the default) leaves every text German.
void SetLookup(TLookup lookup);

// The German text source (UTF-8) of the unit context, in the language of the run (UTF-8).
// Both arguments must be string literals where the call stands, so that the translation
// tools find them; the check of the catalogue refuses any other form.
std::string Tr(const char* context, const char* source);

// The text with %1 ... %9 replaced by the values in their order, in one pass: a value that
// itself holds "%2" stays as it is. Values are bytes, taken as they are (file names).
std::string Fill(std::string_view text, std::initializer_list<std::string_view> values);

} // namespace Translation
