// The keys the game polls, by PC set-1 scan code (the key's position on the
// keyboard, not the letter printed on it).
#pragma once

namespace zarnova {

constexpr int KEY_ESC = 1;
constexpr int KEY_Q = 16;
constexpr int KEY_O = 24;
constexpr int KEY_P = 25;
constexpr int KEY_ENTER = 28;  // either Enter key
constexpr int KEY_CTRL = 29;   // either Ctrl key
constexpr int KEY_L = 38;
constexpr int KEY_ALT = 56;  // either Alt
constexpr int KEY_SPACE = 57;
constexpr int KEY_LEFT = 75;   // Left arrow or keypad 4
constexpr int KEY_RIGHT = 77;  // Right arrow or keypad 6

constexpr int KEY_CODE_COUNT = 128;

}  // namespace zarnova
