// Keys in the browser: KeyboardEvent.code names the key's position on the
// keyboard, as a PC set-1 scan code does on the desktop. This table turns one
// into the other, with the same twins (keypad and arrow block, left and right
// Ctrl and Alt, both Enters) as the desktop's.
#pragma once

#include <string_view>

namespace zarnova {

// Which of the (at most two) keys behind one set-1 code was pressed.
enum class KeySlot { MAIN, TWIN };

struct WebKey {
  int scanCode = 0;  // 0: a key the game has no code for
  KeySlot slot = KeySlot::MAIN;
};

// The set-1 code behind a KeyboardEvent.code ("KeyQ", "ArrowLeft", ...).
WebKey webKeyOf(std::string_view code);

}  // namespace zarnova
