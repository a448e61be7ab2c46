// The numbers are those of the window system the key codes were first defined for: letters
// and digits their ASCII codes, F1 0x70, the arrows 0x25..0x28.
#include "desktop/QtKeys.h"

namespace QtKeys {

// Each range check relies on Qt numbering those keys consecutively, so the offset from the first
// key carries over: Key_C is two past Key_A and gives 0x41 + 2 = 0x43. Keys outside the three
// ranges are looked up one by one.
std::uint16_t VirtualKey(int qtKey)
{
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return static_cast<std::uint16_t>(0x41 + (qtKey - Qt::Key_A));
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return static_cast<std::uint16_t>(0x30 + (qtKey - Qt::Key_0));
    // F5 gives 0x70 + 4 = 0x74; F13 and above match no case below either and end as 0.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12)
        return static_cast<std::uint16_t>(0x70 + (qtKey - Qt::Key_F1));
    switch (qtKey) {
    case Qt::Key_Left: return 0x25;
    case Qt::Key_Up: return 0x26;
    case Qt::Key_Right: return 0x27;
    case Qt::Key_Down: return 0x28;
    case Qt::Key_Home: return 0x24;
    case Qt::Key_End: return 0x23;
    case Qt::Key_PageUp: return 0x21;
    case Qt::Key_PageDown: return 0x22;
    case Qt::Key_Insert: return 0x2D;
    case Qt::Key_Delete: return 0x2E;
    case Qt::Key_Escape: return 0x1B;
    // Both Enter keys share one number, so a reader of the result cannot tell the keypad's from
    // the main one.
    case Qt::Key_Return:
    case Qt::Key_Enter: return 0x0D;
    case Qt::Key_Backspace: return 0x08;
    case Qt::Key_Tab: return 0x09;
    case Qt::Key_Space: return 0x20;
    case Qt::Key_Shift: return 0x10;
    case Qt::Key_Control: return 0x11;
    case Qt::Key_Alt: return 0x12;
    default: return 0;
    }
}

FensterGraf::TShiftState ShiftState(Qt::KeyboardModifiers modifiers)
{
    // The modifiers are tested independently, so Ctrl+Shift sets both flags; others, such as Meta,
    // are dropped.
    FensterGraf::TShiftState shift = 0;
    if (modifiers & Qt::ShiftModifier)
        shift |= FensterGraf::ssShift;
    if (modifiers & Qt::ControlModifier)
        shift |= FensterGraf::ssCtrl;
    if (modifiers & Qt::AltModifier)
        shift |= FensterGraf::ssAlt;
    return shift;
}

} // namespace QtKeys
