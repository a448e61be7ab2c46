// Text on the canvas: measured and rasterised by the front end (it knows the fonts), placed,
// backed and reported here, so that every front end draws a text cell alike: the cell filled
// with the brush color when the brush is solid, the glyphs in the font color over it, copy
// mode, nothing outside the cell.
#include "platform/CanvasText.h"

#include "platform/Canvas.h"
#include "platform/CanvasRaster.h"
#include "platform/FrontEnd.h"

#include <cstdint>

namespace Platform {

int TextWidth(const TCanvas& canvas, const std::string& text)
{
    return FrontEnd::Current.MeasureText(canvas.Font, text).Width;
}

int TextHeight(const TCanvas& canvas, const std::string&)
{
    // The cell's height is the font's, whatever the text.
    return FrontEnd::Current.MeasureText(canvas.Font, std::string()).Height;
}

void TextOut(TCanvas& canvas, int x, int y, const std::string& text)
{
    if (canvas.Image.Null())
        return;
    const FrontEnd::TTextSize size = FrontEnd::Current.MeasureText(canvas.Font, text);
    // A cell wholly off the image draws nothing; one that reaches onto it has coordinates
    // near the image, so its rectangle cannot overflow.
    if (size.Width <= 0 || size.Height <= 0 || std::int64_t{x} + size.Width <= 0 ||
        std::int64_t{y} + size.Height <= 0 || x >= canvas.Image.Width || y >= canvas.Image.Height)
        return;
    // Glyphs that overhang their advance stay inside the cell, which is what is reported.
    const TRect cell = Intersected(RectOfSize(x, y, size.Width, size.Height), canvas.Image.Rect());
    if (canvas.Brush.Style == bsSolid) {
        const Raster::Pixels pixels(canvas.Image);
        for (int row = cell.Top; row <= cell.Bottom; ++row)
            Raster::CombineRun(pixels, row, cell.Left, cell.Right, ToPixel(canvas.Brush.Color), pmCopy);
    }
    FrontEnd::Current.DrawText(canvas, x, y, cell, text);
    Raster::TouchedBox box;
    box.Add(cell.Top, cell.Left, cell.Right);
    box.Add(cell.Bottom, cell.Left, cell.Right);
    Raster::Report(canvas, box);
}

} // namespace Platform
