// Keys in the browser: KeyboardEvent.code names the key's position on the
// keyboard, as a PC set-1 scan code does on the desktop. The key table
// (door/key_table.h) gives each of the game's keys its names there, with the
// same twins (keypad and arrow block, left and right Ctrl and Alt, both
// Enters) as the desktop's.
#pragma once

#include <string>
#include <string_view>

namespace zarnova {

// Which of the (at most two) keys behind one set-1 code was pressed.
enum class KeySlot { MAIN, TWIN };

struct WebKey {
  int scanCode = 0;  // 0: a key the game does not read
  KeySlot slot = KeySlot::MAIN;
};

// The set-1 code behind a KeyboardEvent.code ("KeyQ", "ArrowLeft", ...).
WebKey webKeyOf(std::string_view code);

// What the page (page.js) needs of the key table, as JSON: for each game key
// in the table's order, the keyboard name its touch buttons and pads hold
// ("code"), the pad buttons by the standard layout's numbers ("buttons")
// and the stick push (-1, +1 or 0) that hold it; the pad's pause button and
// the stick's dead zone (in hundredths of its travel).
std::string pageKeyTable();

}  // namespace zarnova
