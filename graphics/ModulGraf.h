// Value input through the modal dialog (strings, characters, real numbers with a decimal
// comma), the real-number parser (kept in its own unit), and the screen snapshot that joins
// the GIF writer to the canvas.
#pragma once

#include "gif/GIF.h"
#include "graphics/RealNumber.h"
#include "platform/Color.h"

#include <cstdint>
#include <string>

namespace ModulGraf {

// Shows the dialog with prompt and preset value; value receives the text confirmed with OK.
void ReadString(const std::string& prompt, std::string& value);
// ch receives the last character of the answer; an empty answer keeps ch.
void ReadChar(const std::string& prompt, char& ch);
// Asks until the answer (a comma read as a point) parses and, when accept is given, until
// accept says yes; a mark is written after each rejected answer. text keeps the answer as typed.
// A reader, when given, reads the answer instead (true: it gave x), so that a caller's words
// may stand for numbers.
using TRealReader = bool (*)(const std::string& text, double& x);
void ReadReal(const std::string& prompt, std::string& text, double& x,
              bool (*accept)(double) = nullptr, TRealReader read = nullptr);
// The real-number parser, in its own unit below the dialog.
using RealNumber::StrToReal;
using RealNumber::CommaStrToReal;

// Writes the rectangle (both corners included) of the canvas as a GIF file.
void SaveScreenGif(const std::string& name, int x1, int y1, int x2, int y2);
// The same, to path: a name in the file system's own encoding, used as it is; the error
// names it so, or as shownName (UTF-8) when that is given.
void SaveScreenGifAs(const std::string& path, int x1, int y1, int x2, int y2,
                     const std::string& shownName = "");
std::uint8_t PixelColorIndex(int x, int y);

// The colors of a series of GIF pictures of the canvas that share one palette (the frames
// of an animation), by the snapshot's rules: StartGifColors sets GifColors from Palette and
// forgets the colors met before; GifColorIndex gives a screen color its index, the first
// time it meets a color that no entry holds the next spare entry (written into GifColors),
// once none is left the nearest palette color.
void StartGifColors();
std::uint8_t GifColorIndex(Platform::TColor color);
// The color table of the last snapshot or of the series; it lives as long as the program.
const GIF::TGifPalette& GifColors();

} // namespace ModulGraf
