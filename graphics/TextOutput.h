// Text output with alignment and a text cursor, the font and its character cell, the file
// probe and the library's start-up call.
#pragma once

#include "graphics/SharedCanvas.h"

#include <cstdint>
#include <string>

namespace Kern2Graf {

extern std::uint8_t TextAlignH;  // 0 left, 1 centre, 2 right
extern std::uint8_t TextAlignV;  // 0 bottom, 1 centre, 2 top
// The text cursor and the character cell, kept beside the canvas they are measured on.
using SharedCanvas::TTextCursor;
using SharedCanvas::TextCursor;
using SharedCanvas::CharWidth;   // width of "T" in the canvas font [pixels]
using SharedCanvas::CharHeight;  // height of "T" in the canvas font [pixels]

void SetTextDefaults();

void SetFont(const std::string& name, int size, int style);  // size in points; style 1 bold
void SetTextAlign(std::uint8_t horizontal, std::uint8_t vertical);
void TextAt(int x, int y, const std::string& text, int color);
void SetTextCursor(int x, int y);
void WriteText(const std::string& text);
void WriteLine(const std::string& text);
bool FileReadable(const std::string& name);
void InitGraphics(const std::string& fontName, int fontSize, int fontStyle);

} // namespace Kern2Graf
