// Reading the game's keys through the key table.
#include "door/key_map.h"

namespace zarnova {

// Walks the key table row by row to gather held keys and names, while lookups by key index it
// directly through rowOf.
PassInput passInputOf(const std::function<bool(int scanCode)>& keyHeld, bool keyWentDown) {
  PassInput input;
  for (const KeyRow& row : KEY_TABLE) {
    if (keyHeld(row.scanCode)) input.press(row.key);
  }
  if (keyWentDown) input.press(GameKey::ANY_KEY);
  return input;
}

// The match is exact, case included: "esc" finds ESC, "Esc" gives nullopt.
std::optional<GameKey> gameKeyNamed(std::string_view name) {
  for (const KeyRow& row : KEY_TABLE) {
    if (row.name == name) return row.key;
  }
  return std::nullopt;
}

std::string_view nameOf(GameKey key) {
  return rowOf(key).name;
}

int scanCodeOf(GameKey key) {
  return rowOf(key).scanCode;
}

std::string keyNameList() {
  std::string names;
  for (const KeyRow& row : KEY_TABLE) {
    // Empty only before the first name, so no space leads or trails.
    if (!names.empty()) names += ' ';
    names += row.name;
  }
  return names;
}

}  // namespace zarnova
