// Qt's keys in the window system's virtual-key numbers and Shift/Ctrl/Alt state, as the key
// queue reads them.
#pragma once

#include "graphics/KeyQueue.h"

#include <Qt>
#include <cstdint>

namespace QtKeys {

// The virtual-key number of a Qt key; 0 for a key that has none here.
std::uint16_t VirtualKey(int qtKey);
FensterGraf::TShiftState ShiftState(Qt::KeyboardModifiers modifiers);

} // namespace QtKeys
