// The game's window, keyboard and clock in a browser page: frames on a canvas
// scaled like the desktop window, keys by position from the page's key
// events and the keys the page's touch buttons and pads hold, and waits that
// hand control back to the browser (asyncify), so the game's own loop runs
// unchanged.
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
  // Shows the frame, then lets the browser run if the game has not slept
  // since the previous frame (the title draws without sleeping).
  void present(const Screen& screen) override;
  // Held keys by physical position, and the keys the page's touch buttons
  // and pads hold (the page is asked here, once a pass); every key reads
  // released after the page loses the focus or is hidden, until pressed
  // again. A key, touch button or pad button pressed since the last call
  // (Alt and Alt+Enter excepted) is ANY_KEY.
  PassInput readInput() override;
  void sleepMs(int milliseconds) override;
  // A page has no close button of its own: closing the tab ends everything.
  bool quitRequested() override { return false; }
  // After the Pause key, a pad's pause button (the page's), the page losing
  // the focus or being hidden.
  bool pauseWanted() override;
  // Hands the page to the browser until a key, touch button or pad button
  // goes down.
  void waitWhilePaused() override;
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
