// Text for the canvas rasterised by Qt, in copy mode without antialiasing, so that every pixel
// of a text cell is either the font color or the cell's background.
#include "desktop/QtText.h"

#include "desktop/CanvasImage.h"
#include "desktop/FontChoice.h"
#include "desktop/QtString.h"

#include <QFontMetrics>
#include <QPainter>
#include <map>
#include <memory>
#include <tuple>

namespace QtText {
namespace {

struct ResolvedFont {
    QFont Font;
    QFontMetrics Metrics;
    explicit ResolvedFont(const QFont& font) : Font(font), Metrics(font) {}
};

using FontKey = std::tuple<std::string, int, bool, bool>;

// Fonts already resolved; the program uses two or three, so the map stays tiny.
std::map<FontKey, std::unique_ptr<ResolvedFont>> Fonts;

const ResolvedFont& Resolve(const Platform::TFont& font)
{
    const FontKey key{font.Name, font.PixelHeight, font.Bold, font.FixedPitch};
    auto found = Fonts.find(key);
    if (found != Fonts.end())
        return *found->second;
    const int pixelHeight = std::max(font.PixelHeight, 1);
    QFont qfont(Platform::ResolveFontFamily(font.Name, pixelHeight, font.Bold, font.FixedPitch));
    qfont.setPixelSize(pixelHeight);
    qfont.setBold(font.Bold);
    qfont.setFixedPitch(font.FixedPitch);
    // Raster-font look: one color per pixel, no grey or colored fringes.
    qfont.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
    qfont.setKerning(false);
    auto resolved = std::make_unique<ResolvedFont>(qfont);
    return *Fonts.emplace(key, std::move(resolved)).first->second;
}

} // namespace

const QFont& FontOf(const Platform::TFont& font)
{
    return Resolve(font).Font;
}

FrontEnd::TTextSize Measure(const Platform::TFont& font, const std::string& text)
{
    const ResolvedFont& resolved = Resolve(font);
    return {text.empty() ? 0 : resolved.Metrics.horizontalAdvance(QtString::ToQString(text)),
            resolved.Metrics.height(), resolved.Metrics.ascent()};
}

void Draw(Platform::TCanvas& canvas, int x, int y, const Platform::TRect& cell, const std::string& text)
{
    const ResolvedFont& font = Resolve(canvas.Font);
    QImage image = CanvasImage::Wrap(canvas.Image);
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setClipRect(CanvasImage::ToQRect(cell));
    painter.setFont(font.Font);
    painter.setPen(QColor::fromRgb(Platform::ToPixel(canvas.Font.Color)));
    painter.drawText(QPoint(x, y + font.Metrics.ascent()), QtString::ToQString(text));
}

} // namespace QtText
