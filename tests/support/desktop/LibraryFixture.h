// Test support: every unit of the library back at its start values, with a fresh main window.
#pragma once

#include "PlainLibrary.h"
#include "platform/Color.h"

#include <functional>
#include <string>

namespace TestSupport {

// Sets the module defaults of all library units and makes a new main window whose client
// area, recorded screen size and white canvas are width x height picture pixels, each shown
// as zoom x zoom window pixels. The window is not shown; ShowMainWindow does that.
void StartLibrary(int width = 1024, int height = 768, int zoom = 1);

// Shows the main window at its size, activates it and waits until it is the active window.
void ShowMainWindow();

// Handles pending events for about ms milliseconds (at least once).
void ProcessEvents(int ms = 0);

// Handles events until done() holds, for at most ms milliseconds; returns done(). For what the
// program does as time passes: a slow machine (a loaded one, an emulated processor) takes longer,
// a stuck program never gets there.
bool ProcessEventsUntil(const std::function<bool()>& done, int ms = 5000);

} // namespace TestSupport
