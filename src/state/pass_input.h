// One pass's input: which of the game's keys are held, and whether any key
// went down since the pass before. The platform takes it once per pass and
// hands it to runPass, so a recorded game is its seed and the list of these
// records.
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
  // Not a key of its own: some key of the keyboard, or a pad button, went
  // down since the pass before (Alt alone and the Enter of Alt+Enter do not
  // count). The victory screen waits for it.
  ANY_KEY,
};

// The keys with a place on the keyboard, ESC to ALT.
constexpr int NAMED_KEY_COUNT = 11;
constexpr int GAME_KEY_COUNT = 12;

struct PassInput {
  // Bit k set: GameKey k is held (for ANY_KEY: a key went down).
  std::uint16_t held = 0;

  static constexpr std::uint16_t ALL_KEYS = (1u << GAME_KEY_COUNT) - 1;
  static constexpr std::uint16_t NAMED_KEYS = (1u << NAMED_KEY_COUNT) - 1;

  static constexpr std::uint16_t bit(GameKey key) {
    return static_cast<std::uint16_t>(1u << static_cast<unsigned>(key));
  }
  constexpr bool isHeld(GameKey key) const { return (held & bit(key)) != 0; }
  constexpr void press(GameKey key) { held = static_cast<std::uint16_t>(held | bit(key)); }
  constexpr void release(GameKey key) {
    held = static_cast<std::uint16_t>(held & ~bit(key) & ALL_KEYS);
  }
  // The held keys alone, without the news of a key going down.
  constexpr PassInput heldKeys() const {
    return PassInput{static_cast<std::uint16_t>(held & NAMED_KEYS)};
  }
  constexpr bool operator==(const PassInput&) const = default;
};

}  // namespace zarnova
