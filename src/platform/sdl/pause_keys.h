// Which key presses end a pause. A key held through the pause counts only
// once let go and pressed again, whatever caused the pause. Keys held when
// it began are pinned until let go. So is a key whose news comes while the
// window does not have the keyboard, or in the moment after it gets the
// keyboard back: the system then reports the keys held meanwhile (a key held
// through a minimise or while another window had the keyboard) as keys going
// down, SDL's own report at once and the key's repeats soon after, and
// nothing tells those from a press but that moment.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace zarnova {

// How long after the window gets the keyboard back a key going down is the
// system's report of a key held, not a press: longer than the gap between
// two repeats of a held key (40 ms at the usual 25 a second, 250 ms at 4).
inline constexpr std::uint64_t KEYBOARD_BACK_SETTLE_MS = 250;

template <std::size_t KEYS>
class PauseKeys {
 public:
  // The pause begins: the keys `isDown` says are held are pinned.
  template <class IsDown>
  void begin(IsDown isDown) {
    pinned_.fill(false);
    keyboardBackAt_.reset();
    for (std::size_t key = 0; key < KEYS; ++key) {
      if (isDown(key)) pinned_[key] = true;
    }
  }
  // The window got the keyboard back at `now` (milliseconds).
  void keyboardBack(std::uint64_t now) { keyboardBackAt_ = now; }
  void letGo(std::size_t key) {
    if (key < KEYS) pinned_[key] = false;
  }
  // A key went down at `now` (not a repeat): true when it ends the pause.
  bool pressEnds(std::size_t key, bool windowHasKeyboard, std::uint64_t now) {
    const bool settling = keyboardBackAt_ && now - *keyboardBackAt_ < KEYBOARD_BACK_SETTLE_MS;
    if (key >= KEYS) return windowHasKeyboard && !settling;
    if (pinned_[key] || !windowHasKeyboard || settling) {
      pinned_[key] = true;
      return false;
    }
    return true;
  }

 private:
  std::array<bool, KEYS> pinned_{};
  std::optional<std::uint64_t> keyboardBackAt_;
};

}  // namespace zarnova
