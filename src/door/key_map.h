// The one key map: which physical key (by its PC set-1 scan code, the key's
// position on the keyboard) is which of the game's keys, and the names that
// key scripts and demo tools give them. Every platform builds its PassInput
// through passInputOf.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "door/keys.h"
#include "state/pass_input.h"

namespace zarnova {

struct KeyBinding {
  GameKey key;
  int scanCode;
  std::string_view name;
};

// In GameKey order.
constexpr std::array<KeyBinding, NAMED_KEY_COUNT> KEY_MAP = {{
    {GameKey::ESC, KEY_ESC, "esc"},
    {GameKey::Q, KEY_Q, "q"},
    {GameKey::O, KEY_O, "o"},
    {GameKey::P, KEY_P, "p"},
    {GameKey::ENTER, KEY_ENTER, "enter"},
    {GameKey::CTRL, KEY_CTRL, "ctrl"},
    {GameKey::L, KEY_L, "l"},
    {GameKey::SPACE, KEY_SPACE, "space"},
    {GameKey::LEFT, KEY_LEFT, "left"},
    {GameKey::RIGHT, KEY_RIGHT, "right"},
    {GameKey::ALT, KEY_ALT, "alt"},
}};

// The held game keys, asking keyHeld once for each key's scan code, and
// ANY_KEY when keyWentDown says so.
PassInput passInputOf(const std::function<bool(int scanCode)>& keyHeld, bool keyWentDown);

std::optional<GameKey> gameKeyNamed(std::string_view name);
std::string_view nameOf(GameKey key);
int scanCodeOf(GameKey key);
// "esc q o p enter ctrl l space left right alt", for help texts.
std::string keyNameList();

}  // namespace zarnova
