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
  // The first later pass in which any scripted key is held.
  std::optional<int> next;
  for (const KeyHold& h : holds_) {
    if (h.to <= pass) continue;
    const int candidate = std::max(h.from, pass + 1);
    if (!next || candidate < *next) next = candidate;
  }
  resumeAt = next;
  waitedForever = !next.has_value();
}

}  // namespace zarnova
