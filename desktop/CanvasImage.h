// The canvas's pixels as Qt sees them: its buffer wrapped in a QImage (Format_RGB32) without a
// copy, to show it and to draw text into it, and its rectangles as QRects.
#pragma once

#include "platform/Canvas.h"

#include <QImage>
#include <QRect>

namespace CanvasImage {

// A QImage over the image's own pixels: what is drawn into it is drawn into the canvas. It
// must not outlive the pixels nor be used after the canvas is resized. A null image gives a
// null QImage.
QImage Wrap(Platform::TPixelImage& image);
// The same for reading only: Qt copies nothing unless the QImage is written to.
const QImage View(const Platform::TPixelImage& image);

inline QRect ToQRect(const Platform::TRect& rect)
{
    return QRect(QPoint(rect.Left, rect.Top), QPoint(rect.Right, rect.Bottom));
}

inline Platform::TRect FromQRect(const QRect& rect)
{
    return {rect.left(), rect.top(), rect.right(), rect.bottom()};
}

} // namespace CanvasImage
