// Text on the canvas: the canvas font turned into a Qt font of a face that renders whole
// (FontChoice; kept per font state, so that measuring is cheap), measuring, and drawing in
// copy mode without antialiasing, so that every pixel of a text cell is either the font color
// or the cell's background.
#include "platform/Canvas.h"
#include "platform/CanvasRaster.h"
#include "platform/FontChoice.h"
#include "platform/Win1252.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <cstdint>
#include <map>
#include <memory>
#include <tuple>

namespace Platform {
namespace {

struct ResolvedFont {
    QFont Font;
    QFontMetrics Metrics;
    explicit ResolvedFont(const QFont& font) : Font(font), Metrics(font) {}
};

using FontKey = std::tuple<std::string, int, bool, bool>;

// Fonts already resolved; the program uses two or three, so the map stays tiny.
std::map<FontKey, std::unique_ptr<ResolvedFont>> Fonts;

const ResolvedFont& Resolve(const TFont& font)
{
    const FontKey key{font.Name, font.PixelHeight, font.Bold, font.FixedPitch};
    auto found = Fonts.find(key);
    if (found != Fonts.end())
        return *found->second;
    const int pixelHeight = std::max(font.PixelHeight, 1);
    QFont qfont(ResolveFontFamily(font.Name, pixelHeight, font.Bold, font.FixedPitch));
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

int TextWidth(const TCanvas& canvas, const std::string& text)
{
    return Resolve(canvas.Font).Metrics.horizontalAdvance(Win1252::ToQString(text));
}

int TextHeight(const TCanvas& canvas, const std::string&)
{
    return Resolve(canvas.Font).Metrics.height();
}

void TextOut(TCanvas& canvas, int x, int y, const std::string& text)
{
    if (canvas.Image.isNull())
        return;
    const ResolvedFont& font = Resolve(canvas.Font);
    const QString string = Win1252::ToQString(text);
    const int width = font.Metrics.horizontalAdvance(string), height = font.Metrics.height();
    // A cell wholly off the image draws nothing; one that reaches onto it has coordinates
    // near the image, so its rectangle cannot overflow.
    if (width <= 0 || height <= 0 || std::int64_t{x} + width <= 0 || std::int64_t{y} + height <= 0 ||
        x >= canvas.Image.width() || y >= canvas.Image.height())
        return;
    const QRect cell(x, y, width, height);
    {
        QPainter painter(&canvas.Image);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        // Glyphs that overhang their advance stay inside the cell, which is what is reported.
        painter.setClipRect(cell);
        if (canvas.Brush.Style == bsSolid)
            painter.fillRect(cell, QColor::fromRgb(ToQRgb(canvas.Brush.Color)));
        painter.setFont(font.Font);
        painter.setPen(QColor::fromRgb(ToQRgb(canvas.Font.Color)));
        painter.drawText(QPoint(x, y + font.Metrics.ascent()), string);
    }
    Raster::TouchedBox box;
    box.Add(cell.top(), cell.left(), cell.right());
    box.Add(cell.bottom(), cell.left(), cell.right());
    Raster::Report(canvas, box);
}

} // namespace Platform
