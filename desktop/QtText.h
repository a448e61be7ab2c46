// Text for the canvas rasterised by Qt: the canvas font turned into a Qt font of a face that
// renders whole (FontChoice), measured, and drawn without antialiasing into the canvas's own
// pixels, wrapped without a copy (CanvasImage).
#pragma once

#include "platform/FrontEnd.h"

#include <QFont>

namespace QtText {

// The Qt font that stands for the canvas font; resolved once per font state, so that
// measuring is cheap.
const QFont& FontOf(const Platform::TFont& font);

// The front end's MeasureText and DrawText.
FrontEnd::TTextSize Measure(const Platform::TFont& font, const std::string& text);
void Draw(Platform::TCanvas& canvas, int x, int y, const Platform::TRect& cell, const std::string& text);

} // namespace QtText
