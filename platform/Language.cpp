// The catalogue of the run behind Translation::Tr: none for German, the built-in English one
// for English.
#include "platform/Language.h"

#include "base/Translation.h"

#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTranslator>

namespace Language {

namespace {

TLanguage Chosen = TLanguage::German;
QTranslator* Catalogue = nullptr;  // the loaded English catalogue; lives as long as the process

std::string LookUp(const char* context, const char* source)
{
    return Catalogue->translate(context, source).toStdString();
}

} // namespace

TLanguage FromSystem()
{
    for (const QString& name : QLocale::system().uiLanguages()) {
        const QString language = name.section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0);
        if (language.compare(QLatin1String("de"), Qt::CaseInsensitive) == 0)
            return TLanguage::German;
        if (language.compare(QLatin1String("en"), Qt::CaseInsensitive) == 0)
            return TLanguage::English;
    }
    return TLanguage::German;
}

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
    Chosen = TLanguage::German;
    Translation::SetLookup(nullptr);
    if (language == TLanguage::German)
        return true;
    if (Catalogue == nullptr) {
        auto* catalogue = new QTranslator;
        if (!catalogue->load(QStringLiteral(":/i18n/orbiskop_en.qm"))) {
            delete catalogue;
            return false;
        }
        Catalogue = catalogue;
    }
    Chosen = language;
    Translation::SetLookup(LookUp);
    return true;
}

TLanguage Current()
{
    return Chosen;
}

} // namespace Language
