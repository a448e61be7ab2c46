// The key queue: the window's key events, in the window system's virtual-key numbers, become
// key codes that the program polls.
#pragma once

#include <cstdint>
#include <string>

namespace FensterGraf {

// The Shift, Ctrl and Alt keys held with a key-down event.
enum TShiftFlag : unsigned { ssShift = 1, ssCtrl = 2, ssAlt = 4 };
using TShiftState = unsigned;

// Pending key codes, oldest first; never more than 255.
extern std::string KeyQueue;
constexpr std::size_t KeyQueueCapacity = 255;

// The codes the queue holds for the keys that have no character of their own. F1..F12 give
// 1..12, with Shift 28..39; a character key gives its Windows-1252 code (Esc 27), Enter 23.
enum TKeyCode : std::uint8_t {
    KeyLeft = 13, KeyRight = 14, KeyUp = 15, KeyDown = 16, KeyHome = 17, KeyEnd = 18,
    KeyPageUp = 19, KeyPageDown = 20, KeyInsert = 21, KeyDelete = 22,
    KeyEnter = 23, KeyEscape = 27,
};

// The virtual-key numbers that the queue reads itself: C (with Ctrl it ends the program).
constexpr std::uint16_t VkC = 0x43;
// Whether a key gives a code of its own on key-down (arrows, Home, End, PgUp, PgDn, Insert,
// Delete, F1..F12): its character event, if any, is not queued as well.
bool IsSpecialKey(std::uint16_t key);

// Key events, in the window system's virtual-key numbers (a front end translates its own).
void OnKeyDown(std::uint16_t& key, TShiftState shift);
void OnKeyPressed(char& ch);
int ReadKey();       // the oldest code, or 0 when the queue is empty
bool KeyPressed();

} // namespace FensterGraf
