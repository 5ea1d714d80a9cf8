// Reading the game's keys: every platform builds its PassInput through
// passInputOf, by the set-1 codes of the key table (door/key_table.h), and
// key scripts and demo tools name the keys by the table's names.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "door/keys.h"
#include "state/pass_input.h"

namespace zarnova {

// The held game keys, asking keyHeld once for each key's scan code, and
// ANY_KEY when keyWentDown says so.
PassInput passInputOf(const std::function<bool(int scanCode)>& keyHeld, bool keyWentDown);

std::optional<GameKey> gameKeyNamed(std::string_view name);
std::string_view nameOf(GameKey key);
int scanCodeOf(GameKey key);
// "esc q o p enter ctrl l space left right alt", for help texts.
std::string keyNameList();

}  // namespace zarnova
