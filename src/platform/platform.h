// The game's one door to the machine for pictures, keys and time. The real
// one is SdlPlatform; ScriptedPlatform replays keys for tests and the
// simulator.
#pragma once

#include <cstdint>
#include <string>

#include "gfx/screen.h"

namespace zarnova {

class Platform {
 public:
  virtual ~Platform() = default;

  // Opens the 640 x 480 window. False when there is nothing to show it on.
  virtual bool openWindow() = 0;
  // Shows a finished frame, whole.
  virtual void present(const Screen& screen) = 0;
  // True while the key with that PC set-1 scan code is held down.
  virtual bool keyDown(int scanCode) = 0;
  virtual void sleepMs(int milliseconds) = 0;
  // Returns after a key is pressed (or the window's close button), counting
  // only presses made after the call began.
  virtual void waitKey() = 0;
  // True once the player asked to end the program by other means than the
  // game's keys (the window's close button). The main loop then stops after
  // the pass in progress.
  virtual bool quitRequested() { return false; }
  // A seed that differs from run to run.
  virtual std::uint64_t clockSeed() = 0;
  // Replaces the image's pixels with those of the Windows bitmap at path,
  // converted to 0xAARRGGBB. A file that is missing, not a bitmap or larger
  // than the image leaves the image exactly as it was and prints one line on
  // standard error naming the file and the reason. Returns whether it loaded.
  virtual bool loadBmpInto(const std::string& path, Image& image) = 0;
};

}  // namespace zarnova
