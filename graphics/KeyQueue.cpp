// Key events into key codes: the window's key-down event gives the codes of the special
// keys (in the window system's virtual-key numbers), its character event every other
// character; the program polls the queue. Ctrl+C ends the program at once.
#include "graphics/KeyQueue.h"

#include "graphics/FensterGraf.h"

#include "platform/RunTime.h"
#include "platform/Win1252.h"

#include <QKeyEvent>

namespace FensterGraf {

std::string KeyQueue;

namespace {

constexpr std::uint16_t VkC = 0x43;
constexpr std::uint16_t VkF1 = 0x70;
constexpr std::uint16_t VkF12 = 0x7B;

// Codes of the keys that give a code whatever modifiers are held.
std::uint8_t NavigationCode(std::uint16_t key)
{
    switch (key) {
    case 0x25: return KeyLeft;
    case 0x27: return KeyRight;
    case 0x26: return KeyUp;
    case 0x28: return KeyDown;
    case 0x24: return KeyHome;
    case 0x23: return KeyEnd;
    case 0x21: return KeyPageUp;
    case 0x22: return KeyPageDown;
    case 0x2D: return KeyInsert;
    case 0x2E: return KeyDelete;
    default: return 0;
    }
}

bool IsSpecialKey(std::uint16_t key)
{
    return NavigationCode(key) != 0 || (key >= VkF1 && key <= VkF12);
}

void Enqueue(std::uint8_t code)
{
    if (KeyQueue.size() < KeyQueueCapacity)
        KeyQueue.push_back(static_cast<char>(code));
    WakeForKey();
}

// Qt's key numbers to the virtual-key numbers of the key-down event; 0 for keys we never need.
std::uint16_t VirtualKey(int qtKey)
{
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return static_cast<std::uint16_t>(0x41 + (qtKey - Qt::Key_A));
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return static_cast<std::uint16_t>(0x30 + (qtKey - Qt::Key_0));
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12)
        return static_cast<std::uint16_t>(VkF1 + (qtKey - Qt::Key_F1));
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

TShiftState ShiftState(Qt::KeyboardModifiers modifiers)
{
    const Qt::KeyboardModifier control = Qt::ControlModifier;
    TShiftState shift = 0;
    if (modifiers & Qt::ShiftModifier)
        shift |= ssShift;
    if (modifiers & control)
        shift |= ssCtrl;
    if (modifiers & Qt::AltModifier)
        shift |= ssAlt;
    return shift;
}

} // namespace

void OnKeyDown(std::uint16_t& key, TShiftState shift)
{
    if (shift == ssCtrl && key == VkC)
        RunTime::Halt();
    std::uint8_t code = NavigationCode(key);
    if (key >= VkF1 && key <= VkF12) {
        if (shift == 0)
            code = static_cast<std::uint8_t>(key - VkF1 + 1);
        else if (shift == ssShift)
            code = static_cast<std::uint8_t>(key - VkF1 + 1 + 27);
    }
    if (code != 0)
        Enqueue(code);
}

void OnKeyPressed(char& ch)
{
    if (ch == '\r')
        ch = static_cast<char>(KeyEnter);  // keeps Enter apart from the left arrow
    Enqueue(static_cast<std::uint8_t>(ch));
}

int ReadKey()
{
    if (KeyQueue.empty())
        return 0;
    const auto code = static_cast<std::uint8_t>(KeyQueue.front());
    KeyQueue.erase(0, 1);
    return code;
}

bool KeyPressed()
{
    return !KeyQueue.empty();
}

void TGrundfenster::keyPressEvent(QKeyEvent* event)
{
    std::uint16_t key = VirtualKey(event->key());
    const TShiftState shift = ShiftState(event->modifiers());
    OnKeyDown(key, shift);
    // Keys with a code of their own give no character; nor does a key held with Alt alone,
    // which is a menu shortcut, not typing.
    if (IsSpecialKey(key) || (shift & ssAlt && !(shift & ssCtrl)))
        return;
    for (char ch : Win1252::FromQString(event->text()))
        OnKeyPressed(ch);
}

bool TGrundfenster::eventFilter(QObject* watched, QEvent* event)
{
    // This window's own keys take their usual way, through keyPressEvent and OnKeyDown.
    if (event->type() == QEvent::KeyPress && watched != this) {
        const auto* keyEvent = static_cast<const QKeyEvent*>(event);
        const auto* widget = qobject_cast<const QWidget*>(watched);
        if (widget != nullptr && widget->window() != this && ShiftState(keyEvent->modifiers()) == ssCtrl &&
            VirtualKey(keyEvent->key()) == VkC)
            RunTime::Halt();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace FensterGraf
