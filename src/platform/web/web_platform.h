// The game's window and keyboard in a browser page: frames on a canvas
// scaled like the desktop window, keys by position from the page's key
// events and the keys the page's touch buttons and pads hold. The clock is
// the page's host's (web_main.cpp): it runs a pass, shows its frame and
// rests on a browser timer, so nothing here waits.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "door/platform.h"

namespace zarnova {

class WebPlatform final : public Platform {
 public:
  // The random stream is seeded with `seed` (by default one from the clocks).
  explicit WebPlatform(std::uint64_t seed = seedFromClock());
  ~WebPlatform() override;
  WebPlatform(const WebPlatform&) = delete;
  WebPlatform& operator=(const WebPlatform&) = delete;

  // Takes the page's canvas (id "screen") and starts listening to keys and
  // focus. False, after one line on the console, when the page has no canvas.
  bool openWindow() override;
  // Puts the frame on the canvas; the browser shows it at its next paint.
  void present(const Screen& screen) override;
  // Held keys by physical position, and the keys the page's touch buttons
  // and pads hold (the page is asked here, once a pass); every key reads
  // released after the page loses the focus or is hidden, until pressed
  // again. A key, touch button or pad button pressed since the last call
  // (Alt and Alt+Enter excepted) is ANY_KEY.
  PassInput readInput() override;
  // The page rests on browser timers, never here.
  void sleepMs(int) override {}
  // A page has no close button of its own: closing the tab ends everything.
  bool quitRequested() override { return false; }
  // After the Pause key, a pad's pause button (the page's), the page losing
  // the focus or being hidden.
  bool pauseWanted() override;
  // The pause, looked at by the page's host between browser timers: every
  // key held is let go, then pauseWaitOver is true once a key, touch button
  // or pad button went down (and that press is no news for the game).
  void beginPauseWait();
  bool pauseWaitOver();
  std::uint64_t clockSeed() override { return randomSeed; }
  // A seed that differs from page to page and run to run.
  static std::uint64_t seedFromClock();
  // Fetched from the page's folder, decoded by the browser's image decoder.
  bool loadBmpInto(const std::string& path, Image& image) override;

 public:
  // The held keys and the frame; opaque outside web_platform.cpp, where the
  // page's event handlers reach it.
  struct State;

 private:
  std::uint64_t randomSeed;
  std::unique_ptr<State> state;
};

}  // namespace zarnova
