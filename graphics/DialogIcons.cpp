// Draws the dialog's button glyphs at 16 x 16 pixels; the grey variants use the same
// shapes in shades of grey, so a disabled button still shows which one it is.
#include "graphics/DialogIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace DialogIcons {
namespace {

constexpr int GlyphSize = 16;  // pixels

QPixmap EmptyGlyph()
{
    QPixmap pixmap(GlyphSize, GlyphSize);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

QPixmap Tick(const QColor& color)
{
    QPixmap pixmap = EmptyGlyph();
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(color, 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    QPainterPath path;
    path.moveTo(2.5, 8.5);
    path.lineTo(6.5, 12.5);
    path.lineTo(13.5, 3.5);
    painter.drawPath(path);
    return pixmap;
}

QPixmap Stop(const QColor& ring, const QColor& mark)
{
    QPixmap pixmap = EmptyGlyph();
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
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

QIcon TickIcon()
{
    QIcon icon;
    icon.addPixmap(Tick(QColor(0, 160, 0)), QIcon::Normal);
    icon.addPixmap(Tick(QColor(160, 160, 160)), QIcon::Disabled);
    return icon;
}

QIcon StopIcon()
{
    QIcon icon;
    icon.addPixmap(Stop(QColor(220, 0, 0), Qt::black), QIcon::Normal);
    icon.addPixmap(Stop(QColor(160, 160, 160), QColor(110, 110, 110)), QIcon::Disabled);
    return icon;
}

} // namespace DialogIcons
