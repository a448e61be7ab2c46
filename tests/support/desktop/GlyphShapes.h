// Letter shapes in a picture of text: the strokes that a face with hairline stems loses when
// it is drawn small without antialiasing.
#pragma once

#include <QImage>
#include <QRect>
#include <functional>
#include <string>

namespace TestSupport {

// What is wrong with the stem of the letter drawn in cell, or "" if nothing: the cell's column
// with the most ink (the stem of E, P, b, h, ...) must be one connected run of ink pixels from
// the letter's top row to its bottom row, at least a third as tall as the cell.
std::string StemFault(const QImage& picture, const QRect& cell, const std::function<bool(QRgb)>& isInk);

} // namespace TestSupport
