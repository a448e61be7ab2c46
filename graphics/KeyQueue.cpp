// Key events into key codes: the window's key-down event gives the codes of the special
// keys (in the window system's virtual-key numbers), its character event every other
// character; the program polls the queue. Ctrl+C ends the program at once.
#include "graphics/KeyQueue.h"

#include "platform/FrontEnd.h"
#include "platform/RunTime.h"

namespace FensterGraf {

std::string KeyQueue;

namespace {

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

void Enqueue(std::uint8_t code)
{
    if (KeyQueue.size() < KeyQueueCapacity)
        KeyQueue.push_back(static_cast<char>(code));
    FrontEnd::Current.WakeForKey();
}

} // namespace

bool IsSpecialKey(std::uint16_t key)
{
    return NavigationCode(key) != 0 || (key >= VkF1 && key <= VkF12);
}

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

} // namespace FensterGraf
