// The canvas's buffer as a QImage: its pixels are 0xFFRRGGBB words, row after row, which is
// Qt's Format_RGB32.
#include "desktop/CanvasImage.h"

namespace CanvasImage {

QImage Wrap(Platform::TPixelImage& image)
{
    if (image.Null())
        return QImage();
    return QImage(reinterpret_cast<uchar*>(image.Pixels.get()), image.Width, image.Height,
                  static_cast<qsizetype>(image.BytesPerLine()), QImage::Format_RGB32);
}

const QImage View(const Platform::TPixelImage& image)
{
    if (image.Null())
        return QImage();
    return QImage(reinterpret_cast<const uchar*>(image.Pixels.get()), image.Width, image.Height,
                  static_cast<qsizetype>(image.BytesPerLine()), QImage::Format_RGB32);
}

} // namespace CanvasImage
