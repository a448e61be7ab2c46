// The language of the run: German (the source of every text) or English, chosen once at the
// start, before the first text is made, from --lang or the system's user-interface languages.
// The catalogues are built into the program (Catalogue), so that a copied or uninstalled
// program speaks every language it knows.
#pragma once

#include "platform/Catalogue.h"

#include <span>
#include <string>
#include <string_view>

namespace Language {

enum class TLanguage { German, English };

// The first of the system's user-interface languages that is German or English: those of
// LANGUAGE (a list split at ':'), or where it is empty the first set of LC_ALL, LC_MESSAGES
// and LANG; German when none of them is (C, POSIX, French, ...).
TLanguage FromSystem();

// "de" or "en", as --lang takes them; false for any other text.
bool FromCode(std::string_view code, TLanguage& language);

// Makes every later text (Translation::Tr) speak the language, from the catalogues built into
// the program. False, and German, when it has none for that language.
bool Use(TLanguage language);
// The same from the given catalogues.
bool UseFrom(TLanguage language, std::span<const Catalogue::TCatalogue> catalogues);

// What the run says when Use gave false: that it speaks German instead (UTF-8, one line; in
// German, since the catalogue that would translate it is the one missing).
std::string MissingCatalogueMessage(TLanguage language);

TLanguage Current();

} // namespace Language
