// A platform without a window: its keyboard is a script of keys held by pass
// number, sleeps only count, and the last presented frame is kept for
// screenshots. The simulator and the tests run the real game over it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "door/platform.h"
#include "gfx/screen.h"

namespace zarnova {

// The key held in passes from to to, inclusive.
struct KeyHold {
  int scanCode = 0;
  int from = 0;
  int to = 0;
};

// The scan code of a key named in the key map ("esc", "q", ..., "alt").
std::optional<int> scanCodeOfKeyName(std::string_view name);

// Decodes a bitmap file into an image (see Platform::loadBmpInto).
using BitmapLoader = std::function<bool(const std::string& path, Image& image)>;

class HeadlessPlatform final : public Platform {
 public:
  explicit HeadlessPlatform(std::uint64_t seed, std::vector<KeyHold> holds = {},
                            BitmapLoader loadBitmap = {});

  bool openWindow() override { return true; }
  void present(const Screen& screen) override;
  // The keys the script holds in `pass`; a key goes down where it is held
  // and was not in the pass before (Alt, and Enter while Alt is held, never
  // count, as on a keyboard).
  PassInput readInput() override;
  void sleepMs(int milliseconds) override { sleptMs += milliseconds; }
  std::uint64_t clockSeed() override { return seed_; }
  // Through the loader given, if any; without one no bitmap loads.
  bool loadBmpInto(const std::string& path, Image& image) override;
  // No window to lose: a pause comes only where a test asks for one, before
  // the passes given to pauseBefore, once each.
  bool pauseWanted() override;
  // Returns at once (the key script goes on with the next pass), after
  // telling whilePaused, which sees the frame and sound as they are paused.
  void waitWhilePaused() override;

  void pauseBefore(int passNumber) { pausesAsked_.push_back(passNumber); }
  std::function<void()> whilePaused;
  int pausesWaited = 0;

  void hold(int scanCode, int from, int to) { holds_.push_back({scanCode, from, to}); }
  bool heldIn(int scanCode, int pass) const;

  // The pass being run; the runner sets it before each pass.
  int pass = 1;

  long long sleptMs = 0;
  long long framesPresented = 0;
  int lastPresentedPass = 0;
  std::vector<Color> lastFrame = std::vector<Color>(SCREEN_WIDTH * SCREEN_HEIGHT, BACKGROUND_COLOR);

 private:
  std::uint64_t seed_;
  std::vector<KeyHold> holds_;
  std::vector<int> pausesAsked_;
  BitmapLoader loadBitmap_;
};

}  // namespace zarnova
