// The scripted platform.
#include "gfx/scripted_platform.h"

#include <algorithm>
#include <array>
#include <utility>

#include "gfx/keys.h"

namespace zarnova {
namespace {

struct NamedKey {
  std::string_view name;
  int scanCode;
};

constexpr std::array<NamedKey, 10> KEY_NAMES = {{{"esc", KEY_ESC},
                                                 {"q", KEY_Q},
                                                 {"o", KEY_O},
                                                 {"p", KEY_P},
                                                 {"enter", KEY_ENTER},
                                                 {"ctrl", KEY_CTRL},
                                                 {"l", KEY_L},
                                                 {"space", KEY_SPACE},
                                                 {"left", KEY_LEFT},
                                                 {"right", KEY_RIGHT}}};

}  // namespace

std::optional<int> scanCodeOfKeyName(std::string_view name) {
  for (const NamedKey& key : KEY_NAMES) {
    if (key.name == name) return key.scanCode;
  }
  return std::nullopt;
}

ScriptedPlatform::ScriptedPlatform(std::uint64_t seed, std::vector<KeyHold> holds)
    : seed_(seed), holds_(std::move(holds)) {}

void ScriptedPlatform::present(const Screen& screen) {
  lastFrame = screen.pixels;
  ++framesPresented;
  lastPresentedPass = pass;
}

bool ScriptedPlatform::keyDown(int scanCode) {
  return std::any_of(holds_.begin(), holds_.end(), [&](const KeyHold& h) {
    return h.scanCode == scanCode && h.from <= pass && pass <= h.to;
  });
}

bool ScriptedPlatform::anyKeyHeldIn(int p) const {
  return std::any_of(holds_.begin(), holds_.end(),
                     [&](const KeyHold& h) { return h.from <= p && p <= h.to; });
}

void ScriptedPlatform::waitKey() {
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
