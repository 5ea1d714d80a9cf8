// The keys the game polls, by PC set-1 scan code (the key's position on the
// keyboard, not the letter printed on it): short names for the codes of the
// key table (door/key_table.h), which says each of them.
#pragma once

#include "door/key_table.h"

namespace zarnova {

constexpr int KEY_ESC = rowOf(GameKey::ESC).scanCode;
constexpr int KEY_Q = rowOf(GameKey::Q).scanCode;
constexpr int KEY_O = rowOf(GameKey::O).scanCode;
constexpr int KEY_P = rowOf(GameKey::P).scanCode;
constexpr int KEY_ENTER = rowOf(GameKey::ENTER).scanCode;  // either Enter key
constexpr int KEY_CTRL = rowOf(GameKey::CTRL).scanCode;    // either Ctrl key
constexpr int KEY_L = rowOf(GameKey::L).scanCode;
constexpr int KEY_ALT = rowOf(GameKey::ALT).scanCode;  // either Alt
constexpr int KEY_SPACE = rowOf(GameKey::SPACE).scanCode;
constexpr int KEY_LEFT = rowOf(GameKey::LEFT).scanCode;    // Left arrow or keypad 4
constexpr int KEY_RIGHT = rowOf(GameKey::RIGHT).scanCode;  // Right arrow or keypad 6

}  // namespace zarnova
