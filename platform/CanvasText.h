// Text on the canvas, placed and backed here, its glyphs rasterised by the front end.
#pragma once

#include "platform/Canvas.h"

#include <string>

namespace Platform {

// Text with the top-left of its cell at (x, y) in the font color; with a solid brush the
// whole cell is filled with the brush color first. Always copy mode. The front end
// rasterises the glyphs (FrontEnd::Current); without one text measures 0 and draws nothing.
void TextOut(TCanvas& canvas, int x, int y, const std::string& text);
int TextWidth(const TCanvas& canvas, const std::string& text);
int TextHeight(const TCanvas& canvas, const std::string& text);

} // namespace Platform
