// The graphics library as a whole: the module defaults of all its units, in start-up order.
// Sits above the window and the drawing units, which know nothing of each other.
#pragma once

namespace GrafLibrary {

// The defaults of every unit of the library, before any window exists: text alignment,
// world mapping, colors, then the window unit's program name, slots and key queue.
void SetDefaults();

} // namespace GrafLibrary
