// The language of the run: German (the source of every text) or English, chosen once at the
// start, before the first text is made, from --lang or the system's user-interface languages.
// Loads the English catalogue from the resource built into the program, so that a copied or
// uninstalled program speaks it too. Needs Qt Core only, no QCoreApplication.
#pragma once

#include <string_view>

namespace Language {

enum class TLanguage { German, English };

// The first of the system's user-interface languages (LANGUAGE, LC_ALL, LC_MESSAGES, LANG, in
// Qt's order) that is German or English; German when none of them is (C, POSIX, French, ...).
TLanguage FromSystem();

// "de" or "en", as --lang takes them; false for any other text.
bool FromCode(std::string_view code, TLanguage& language);

// Makes every later text (Translation::Tr) speak the language. False, and German, when the
// catalogue cannot be loaded.
bool Use(TLanguage language);

TLanguage Current();

} // namespace Language
