// Font names to faces that render whole without antialiasing: a fixed list per name first,
// so that the face does not depend on which other font packages are installed (fontconfig
// itself prefers, for instance, a hairline Courier clone whenever one is there), then
// fontconfig's own choices, each face checked by drawing letters with straight stems.
#include "desktop/FontChoice.h"
#include "desktop/QtString.h"
#include "platform/Win1252.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <map>
#include <tuple>

namespace Platform {
namespace {

const QStringList MonospacedFaces{QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono")};
const QStringList ScreenFaces{QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Liberation Mono")};
const QStringList SansSerifFaces{QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};

bool NameIsOneOf(const std::string& name, std::initializer_list<const char*> names)
{
    const QString wanted = QtString::ToQString(name);
    return std::any_of(names.begin(), names.end(), [&wanted](const char* known) {
        return wanted.compare(QLatin1String(known), Qt::CaseInsensitive) == 0;
    });
}

QFont NonAntialiased(const QString& family, int pixelHeight, bool bold)
{
    QFont font(family);
    font.setPixelSize(std::max(pixelHeight, 1));
    font.setBold(bold);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
    return font;
}

// The face fontconfig puts in for a family, with the generic kind as a hint where the name
// itself is unknown.
QString FontconfigMatch(const QString& family, bool fixedPitch)
{
    QFont font(family);
    font.setStyleHint(fixedPitch ? QFont::TypeWriter : QFont::SansSerif);
    font.setFixedPitch(fixedPitch);
    return QFontInfo(font).family();
}

// A letter's stem: some column whose ink runs without a gap from the letter's top row to its
// bottom row. A hairline stem that drops out leaves every column broken.
bool HasWholeStem(const QImage& glyph)
{
    int top = glyph.height(), bottom = -1;
    for (int y = 0; y < glyph.height(); ++y)
        for (int x = 0; x < glyph.width(); ++x)
            if (glyph.pixel(x, y) != 0xFFFFFFFFu) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (bottom < 0)
        return false;
    for (int x = 0; x < glyph.width(); ++x) {
        int y = top;
        while (y <= bottom && glyph.pixel(x, y) != 0xFFFFFFFFu)
            ++y;
        if (y > bottom)
            return true;
    }
    return false;
}

using Key = std::tuple<std::string, int, bool, bool>;
std::map<Key, QString> Resolved;
std::map<std::tuple<QString, int, bool>, bool> Probed;

} // namespace

bool RendersWhole(const QString& family, int pixelHeight, bool bold)
{
    const auto key = std::make_tuple(family, pixelHeight, bold);
    if (auto found = Probed.find(key); found != Probed.end())
        return found->second;
    const QFont font = NonAntialiased(family, pixelHeight, bold);
    const QFontMetrics metrics(font);
    bool whole = true;
    for (const QChar letter : QStringLiteral("EFHLPbdhk")) {
        // Room on every side for glyphs that overhang their advance.
        QImage glyph(2 * metrics.maxWidth() + 4, 2 * metrics.height() + 4, QImage::Format_RGB32);
        glyph.fill(Qt::white);
        {
            QPainter painter(&glyph);
            painter.setRenderHint(QPainter::TextAntialiasing, false);
            painter.setFont(font);
            painter.setPen(Qt::black);
            painter.drawText(QPoint(metrics.maxWidth() / 2 + 2, metrics.height() / 2 + 2 + metrics.ascent()),
                             QString(letter));
        }
        if (!HasWholeStem(glyph)) {
            whole = false;
            break;
        }
    }
    Probed.emplace(key, whole);
    return whole;
}

QStringList PreferredFamilies(const std::string& name, bool fixedPitch)
{
    if (NameIsOneOf(name, {"Courier", "Courier New"}))
        return MonospacedFaces;
    if (NameIsOneOf(name, {"System"}))
        return ScreenFaces;
    if (NameIsOneOf(name, {"MS Sans Serif", "Microsoft Sans Serif", "Arial", "Helvetica"}))
        return SansSerifFaces;
    QStringList families{QtString::ToQString(name)};
    families += fixedPitch ? MonospacedFaces : SansSerifFaces;
    return families;
}

QString FirstWholeFamily(const QStringList& families, int pixelHeight, bool bold)
{
    for (const QString& family : families)
        if (!family.isEmpty() && QFontDatabase::hasFamily(family) && RendersWhole(family, pixelHeight, bold))
            return family;
    return {};
}

QString ResolveFontFamily(const std::string& name, int pixelHeight, bool bold, bool fixedPitch)
{
    const Key key{name, pixelHeight, bold, fixedPitch};
    if (auto found = Resolved.find(key); found != Resolved.end())
        return found->second;

    // Fontconfig is asked only when no face of the fixed list will do: its match for a name
    // it does not know loads a face of its own (for "Courier" a whole font file), which costs
    // the start more than the list's check.
    QString family = FirstWholeFamily(PreferredFamilies(name, fixedPitch), pixelHeight, bold);
    QString offered;
    if (family.isEmpty()) {
        offered = FontconfigMatch(QtString::ToQString(name), fixedPitch);
        QStringList others = QFontDatabase::families();
        std::stable_partition(others.begin(), others.end(), [fixedPitch](const QString& face) {
            return QFontDatabase::isFixedPitch(face) == fixedPitch;
        });
        others.prepend(FontconfigMatch(fixedPitch ? QStringLiteral("monospace") : QStringLiteral("sans-serif"),
                                       fixedPitch));
        others.prepend(offered);
        family = FirstWholeFamily(others, pixelHeight, bold);
    }
    if (family.isEmpty())
        family = offered;
    Resolved.emplace(key, family);
    return family;
}

} // namespace Platform
