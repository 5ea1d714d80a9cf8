// One pass's input: which of the game's keys are held. The game reads keys
// only through this record, taken once per pass, so a recorded game is its
// seed and the list of these records.
#pragma once

#include <cstdint>

namespace zarnova {

// The keys the game reads, in the order of their bits in a PassInput.
enum class GameKey : std::uint8_t {
  ESC,
  Q,
  O,
  P,
  ENTER,
  CTRL,
  L,
  SPACE,
  LEFT,
  RIGHT,
  ALT,  // read only to tell Alt+Enter (full screen) from Enter
};

constexpr int GAME_KEY_COUNT = 11;

struct PassInput {
  // Bit k set: GameKey k is held.
  std::uint16_t held = 0;

  static constexpr std::uint16_t ALL_KEYS = (1u << GAME_KEY_COUNT) - 1;

  static constexpr std::uint16_t bit(GameKey key) {
    return static_cast<std::uint16_t>(1u << static_cast<unsigned>(key));
  }
  constexpr bool isHeld(GameKey key) const { return (held & bit(key)) != 0; }
  constexpr void press(GameKey key) { held = static_cast<std::uint16_t>(held | bit(key)); }
  constexpr void release(GameKey key) {
    held = static_cast<std::uint16_t>(held & ~bit(key) & ALL_KEYS);
  }
  constexpr bool operator==(const PassInput&) const = default;
};

}  // namespace zarnova
