// The two button glyphs of the input dialog, drawn in code: a green tick for "OK" and a
// red prohibition sign over an exclamation mark for "Abbruch", each with a grey variant
// for the disabled state.
#pragma once

#include <QIcon>

namespace DialogIcons {

QIcon TickIcon();
QIcon StopIcon();

} // namespace DialogIcons
