// Test support without a window system: every unit of the library back at its start values,
// drawing on a canvas of the tests' own, as pictures made without a screen do.
#pragma once

#include "platform/Color.h"

#include <string>

namespace TestSupport {

// Sets the module defaults of all library units and prepares a white canvas of width x
// height pixels as the library's drawing surface, recorded as the screen's size.
void StartCanvas(int width = 1024, int height = 768);

// A color as "$BBGGRR", for failure messages.
std::string Hex(Platform::TColor color);

} // namespace TestSupport
