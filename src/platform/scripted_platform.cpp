// The scripted platform.
#include "platform/scripted_platform.h"

#include <algorithm>
#include <utility>

#include "platform/key_map.h"

namespace zarnova {

std::optional<int> scanCodeOfKeyName(std::string_view name) {
  const std::optional<GameKey> key = gameKeyNamed(name);
  if (!key) return std::nullopt;
  return scanCodeOf(*key);
}

ScriptedPlatform::ScriptedPlatform(std::uint64_t seed, std::vector<KeyHold> holds,
                                   BitmapLoader loadBitmap)
    : seed_(seed), holds_(std::move(holds)), loadBitmap_(std::move(loadBitmap)) {}

bool ScriptedPlatform::loadBmpInto(const std::string& path, Image& image) {
  return loadBitmap_ && loadBitmap_(path, image);
}

void ScriptedPlatform::present(const Screen& screen) {
  lastFrame = screen.pixels;
  ++framesPresented;
  lastPresentedPass = pass;
}

bool ScriptedPlatform::keyDown(int scanCode) {
  if (demo_ != nullptr) {
    const PassInput input = demo_->inputAt(static_cast<std::uint32_t>(pass));
    for (const KeyBinding& binding : KEY_MAP) {
      if (binding.scanCode == scanCode) return input.isHeld(binding.key);
    }
    return false;
  }
  return std::any_of(holds_.begin(), holds_.end(), [&](const KeyHold& h) {
    return h.scanCode == scanCode && h.from <= pass && pass <= h.to;
  });
}

bool ScriptedPlatform::anyKeyHeldIn(int p) const {
  return std::any_of(holds_.begin(), holds_.end(),
                     [&](const KeyHold& h) { return h.from <= p && p <= h.to; });
}

void ScriptedPlatform::waitKey() {
  if (demo_ != nullptr) {
    const auto end = demo_->waitEndAfter(static_cast<std::uint32_t>(pass));
    if (end) resumeAt = static_cast<int>(*end);
    waitedForever = !end.has_value();
    return;
  }
  // The wait ends on a press: the first later pass in which a scripted key
  // goes down, that is, is held where it was not held in the pass before. A
  // key held since before the wait (in the pass that waits, too) has to be
  // let go and pressed again; holds of one key that meet or overlap are one
  // press.
  const auto heldIn = [this](int scanCode, int p) {
    return std::any_of(holds_.begin(), holds_.end(), [&](const KeyHold& h) {
      return h.scanCode == scanCode && h.from <= p && p <= h.to;
    });
  };
  std::optional<int> next;
  for (const KeyHold& h : holds_) {
    if (h.from <= pass || h.to < h.from || heldIn(h.scanCode, h.from - 1)) continue;
    if (!next || h.from < *next) next = h.from;
  }
  resumeAt = next;
  waitedForever = !next.has_value();
}

}  // namespace zarnova
