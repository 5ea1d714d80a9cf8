// The headless platform.
#include "platform/headless/headless_platform.h"

#include <algorithm>
#include <utility>

#include "door/key_map.h"

namespace zarnova {

// Goes through the key map, so scripts accept exactly the names listed there; an unknown name
// gives nullopt.
std::optional<int> scanCodeOfKeyName(std::string_view name) {
  const std::optional<GameKey> key = gameKeyNamed(name);
  if (!key) return std::nullopt;
  return scanCodeOf(*key);
}

HeadlessPlatform::HeadlessPlatform(std::uint64_t seed, std::vector<KeyHold> holds,
                                   BitmapLoader loadBitmap)
    : seed_(seed), holds_(std::move(holds)), loadBitmap_(std::move(loadBitmap)) {}

bool HeadlessPlatform::loadBmpInto(const std::string& path, Image& image) {
  // An empty loader tests false and is not called, which leaves the image untouched.
  return loadBitmap_ && loadBitmap_(path, image);
}

void HeadlessPlatform::present(const Screen& screen) {
  lastFrame = screen.pixels;
  ++framesPresented;
  lastPresentedPass = pass;
}

// Both ends are inclusive, and a hold whose to is before its from never matches.
bool HeadlessPlatform::heldIn(int scanCode, int p) const {
  return std::any_of(holds_.begin(), holds_.end(), [&](const KeyHold& h) {
    return h.scanCode == scanCode && h.from <= p && p <= h.to;
  });
}

bool HeadlessPlatform::pauseWanted() {
  const auto asked = std::find(pausesAsked_.begin(), pausesAsked_.end(), pass);
  if (asked == pausesAsked_.end()) return false;
  // Only one entry is erased, so a pass given twice to pauseBefore answers true to two calls.
  pausesAsked_.erase(asked);
  return true;
}

void HeadlessPlatform::waitWhilePaused() {
  // Counted before the callback, which therefore sees this pause included.
  ++pausesWaited;
  if (whilePaused) whilePaused();
}

PassInput HeadlessPlatform::readInput() {
  const bool altHeld = heldIn(KEY_ALT, pass);
  bool wentDown = false;
  for (const KeyHold& h : holds_) {
    const bool counts = h.scanCode != KEY_ALT && !(h.scanCode == KEY_ENTER && altHeld);
    // Looking at the previous pass joins holds that meet: Q held 3 to 5 and 6 to 8 goes down in
    // pass 3 only.
    if (counts && h.from <= pass && pass <= h.to && !heldIn(h.scanCode, pass - 1)) {
      wentDown = true;
    }
  }
  return passInputOf([&](int scanCode) { return heldIn(scanCode, pass); }, wentDown);
}

}  // namespace zarnova
