// A platform without a window: keys come from a script by pass number, sleeps
// only count, waitKey jumps to the next pass in which a key goes down, and the
// last presented frame is kept for screenshots. The simulator and the tests
// run the real game over it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "demo/demo_file.h"
#include "platform/platform.h"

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

class ScriptedPlatform final : public Platform {
 public:
  explicit ScriptedPlatform(std::uint64_t seed, std::vector<KeyHold> holds = {},
                            BitmapLoader loadBitmap = {});

  bool openWindow() override { return true; }
  void present(const Screen& screen) override;
  bool keyDown(int scanCode) override;
  void sleepMs(int milliseconds) override { sleptMs += milliseconds; }
  void waitKey() override;
  std::uint64_t clockSeed() override { return seed_; }
  // Through the loader given, if any; without one no bitmap loads.
  bool loadBmpInto(const std::string& path, Image& image) override;

  void hold(int scanCode, int from, int to) { holds_.push_back({scanCode, from, to}); }
  // Keys and the ends of waits come from a demo instead of the script (not
  // owned; it outlives the platform's use).
  void followDemo(const DemoInput* demo) { demo_ = demo; }
  bool anyKeyHeldIn(int pass) const;

  // The pass being run; the runner sets it before each pass.
  int pass = 1;
  // Set by waitKey: the pass at which the wait ended, or none if no key goes
  // down after it in the script (the run then ends).
  std::optional<int> resumeAt;
  bool waitedForever = false;

  long long sleptMs = 0;
  long long framesPresented = 0;
  int lastPresentedPass = 0;
  std::vector<Color> lastFrame = std::vector<Color>(SCREEN_WIDTH * SCREEN_HEIGHT, BACKGROUND_COLOR);

 private:
  std::uint64_t seed_;
  std::vector<KeyHold> holds_;
  BitmapLoader loadBitmap_;
  const DemoInput* demo_ = nullptr;
};

}  // namespace zarnova
