// Value input through the modal dialog: strings, characters, real numbers with a decimal
// comma (the parser is a unit of its own, RealNumber).
#pragma once

#include "graphics/RealNumber.h"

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

} // namespace ModulGraf
