// Draws the dialog's button glyphs, designed at 16 x 16 pixels and drawn at a whole multiple;
// the grey variants use the same shapes in shades of grey, so a disabled button still shows
// which one it is.
#include "desktop/DialogIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace DialogIcons {
namespace {

QPixmap EmptyGlyph(int zoom)
{
    QPixmap pixmap(GlyphSize * zoom, GlyphSize * zoom);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// A painter on the glyph whose coordinates are the designed 16 x 16 pixels.
void Begin(QPainter& painter, int zoom)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(zoom, zoom);
}

QPixmap Tick(const QColor& color, int zoom)
{
    QPixmap pixmap = EmptyGlyph(zoom);
    QPainter painter(&pixmap);
    Begin(painter, zoom);
    QPen pen(color, 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    QPainterPath path;
    path.moveTo(2.5, 8.5);
    path.lineTo(6.5, 12.5);
    path.lineTo(13.5, 3.5);
    painter.drawPath(path);
    return pixmap;
}

QPixmap Stop(const QColor& ring, const QColor& mark, int zoom)
{
    QPixmap pixmap = EmptyGlyph(zoom);
    QPainter painter(&pixmap);
    Begin(painter, zoom);
    // The exclamation mark first, so that the sign's bar crosses it.
    painter.setPen(Qt::NoPen);
    painter.setBrush(mark);
    painter.drawRect(QRectF(7.0, 3.5, 2.0, 6.5));
    painter.drawRect(QRectF(7.0, 11.0, 2.0, 2.0));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(ring, 2.0));
    painter.drawEllipse(QRectF(1.5, 1.5, 13.0, 13.0));
    painter.drawLine(QPointF(3.8, 3.8), QPointF(12.2, 12.2));
    return pixmap;
}

} // namespace

QIcon TickIcon(int zoom)
{
    QIcon icon;
    icon.addPixmap(Tick(QColor(0, 160, 0), zoom), QIcon::Normal);
    icon.addPixmap(Tick(QColor(160, 160, 160), zoom), QIcon::Disabled);
    return icon;
}

QIcon StopIcon(int zoom)
{
    QIcon icon;
    icon.addPixmap(Stop(QColor(220, 0, 0), Qt::black, zoom), QIcon::Normal);
    icon.addPixmap(Stop(QColor(160, 160, 160), QColor(110, 110, 110), zoom), QIcon::Disabled);
    return icon;
}

} // namespace DialogIcons
