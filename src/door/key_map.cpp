// Reading the game's keys through the key map.
#include "door/key_map.h"

namespace zarnova {

// nameOf and scanCodeOf index KEY_MAP by the key's value, so a row out of order would give another
// key's name or scan code; this stops the build instead.
static_assert(
    [] {
      for (std::size_t i = 0; i < KEY_MAP.size(); ++i) {
        if (static_cast<std::size_t>(KEY_MAP[i].key) != i) return false;
      }
      return true;
    }(),
    "KEY_MAP lists the keys in GameKey order");

PassInput passInputOf(const std::function<bool(int scanCode)>& keyHeld, bool keyWentDown) {
  PassInput input;
  for (const KeyBinding& binding : KEY_MAP) {
    if (keyHeld(binding.scanCode)) input.press(binding.key);
  }
  // A key going down counts even when no key of the map is held.
  if (keyWentDown) input.press(GameKey::ANY_KEY);
  return input;
}

std::optional<GameKey> gameKeyNamed(std::string_view name) {
  // The match is exact, case included; an unknown name gives none.
  for (const KeyBinding& binding : KEY_MAP) {
    if (binding.name == name) return binding.key;
  }
  return std::nullopt;
}

std::string_view nameOf(GameKey key) {
  return KEY_MAP[static_cast<std::size_t>(key)].name;
}

int scanCodeOf(GameKey key) {
  return KEY_MAP[static_cast<std::size_t>(key)].scanCode;
}

std::string keyNameList() {
  std::string names;
  for (const KeyBinding& binding : KEY_MAP) {
    // No space leads or trails the list.
    if (!names.empty()) names += ' ';
    names += binding.name;
  }
  return names;
}

}  // namespace zarnova
