// The texts stand here in German, as every text of the program does, and go through the same
// catalogue (Translation::Tr); the dialog's buttons are the dialog's own texts.
#include "web/PageTexts.h"

#include "base/Translation.h"
#include "platform/Language.h"

#include <cstdio>
#include <utility>
#include <vector>

namespace PageTexts {
namespace {

using Translation::Tr;

// Makes a JSON string literal of text, quotation marks included. Quotation marks, backslashes and
// control characters are escaped, as JSON demands; all other bytes pass unchanged, so UTF-8
// sequences stay whole.
std::string Quoted(const std::string& text)
{
    std::string json = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            json += '\\';
            // The cast matters where char is signed: the bytes of an umlaut would be negative
            // there, hence below 0x20, and be escaped one by one.
            json += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned char>(c));
            json += escaped;
        } else {
            json += c;
        }
    }
    return json + "\"";
}

} // namespace

// The texts are looked up anew at each call, so the language must be chosen before it; a later
// change does not reach a string already returned.
std::string Json()
{
    const std::vector<std::pair<const char*, std::string>> texts{
        {"language", Language::Current() == Language::TLanguage::English ? "en" : "de"},
        {"control_pause", Tr("PageTexts", "Pause")},
        {"control_step", Tr("PageTexts", "Einzelschritt")},
        {"control_slower", Tr("PageTexts", "Langsamer")},
        {"control_faster", Tr("PageTexts", "Schneller")},
        {"control_save", Tr("PageTexts", "Bild speichern")},
        {"control_newinput", Tr("PageTexts", "Neue Eingabe")},
        {"control_infotext", Tr("PageTexts", "Infotext wählen")},
        {"control_animation", Tr("PageTexts", "Animation speichern")},
        {"control_fullscreen", Tr("PageTexts", "Vollbild")},
        {"ok", Tr("Eingabe", "OK")},
        {"cancel", Tr("Eingabe", "Abbruch")},
        {"cancelHint", Tr("Eingabe", "Abbruch des Programmes")},
        {"endedTitle", Tr("PageTexts", "Orbiskop ist beendet.")},
        {"endedText", Tr("PageTexts", "Neu laden (F5) oder die Schaltfläche startet es wieder.")},
        {"restart", Tr("PageTexts", "Neu starten")},
        {"refusedTitle", Tr("PageTexts", "So startet Orbiskop nicht:")},
        {"animationProgress", Tr("PageTexts", "Die Animation wird berechnet …")},
    };
    std::string json = "{";
    for (const auto& [key, text] : texts) {
        // Only the opening brace is there before the first entry, so a size above 1 means that an
        // entry precedes and a comma is due.
        if (json.size() > 1)
            json += ',';
        json += Quoted(key) + ':' + Quoted(text);
    }
    return json + '}';
}

} // namespace PageTexts
