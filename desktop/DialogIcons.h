// The two button glyphs of the input dialog, drawn in code: a green tick for "OK" and a
// red prohibition sign over an exclamation mark for "Abbruch", each with a grey variant
// for the disabled state.
#pragma once

#include <QIcon>

namespace DialogIcons {

constexpr int GlyphSize = 16;  // designed size [pixels]

// Drawn at zoom x GlyphSize pixels a side, so that a zoomed dialog's glyphs are sharp.
QIcon TickIcon(int zoom = 1);
QIcon StopIcon(int zoom = 1);

} // namespace DialogIcons
