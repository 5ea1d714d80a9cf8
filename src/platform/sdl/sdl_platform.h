// The real window, keyboard, game pads and clock: the game's Platform over
// SDL2. SDL itself stays inside the other files of platform/sdl/ (the window,
// the drawing, the events, the pointer, the pads); this header names only an
// opaque record, so nothing else in the game sees SDL.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "door/platform.h"

namespace zarnova {

class SdlPlatform final : public Platform {
 public:
  SdlPlatform();
  ~SdlPlatform() override;
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  // Connects to the display, which openWindow then uses (or does itself). On
  // failure one line on standard error says why.
  bool openDisplay();
  // A resizable window titled "zarnova", 640 x 480. On failure one line on
  // standard error says why.
  bool openWindow() override;
  // Shows the frame scaled to the window with its 4:3 shape kept, black bars
  // around it; Alt+Enter switches full screen. The pointer hides in full
  // screen, and over the window after two seconds without moving.
  void present(const Screen& screen) override;
  // Held keys by physical position, and the buttons and left stick of every
  // game pad that read as them (platform/sdl/sdl_gamepad.h); every key reads
  // released while the window does not have the keyboard. A key or button
  // pressed since the last call (Alt and Alt+Enter excepted) is ANY_KEY.
  PassInput readInput() override;
  void sleepMs(int milliseconds) override;
  std::uint64_t clockSeed() override;
  // After the window's close button, or SDL_QUIT from the system.
  bool quitRequested() override;
  // After the Pause key, the pad's pause button (sdl_gamepad.h), the window
  // losing the keyboard or being minimised.
  bool pauseWanted() override;
  // Sleeps in SDL's event wait until a key or pad button goes down, the
  // window is closed or the end given to endPausesWhen comes; Alt+Enter and
  // redrawing go on meanwhile. A key held through the pause (held as it
  // began, or when the window got the keyboard back) ends it only once let
  // go and pressed again (pause_keys.h).
  void waitWhilePaused() override;
  // An end of the program the window knows nothing of (a signal the caller
  // caught): asked every time the pause wakes, a tenth of a second at most,
  // and a pause ends as soon as it is true.
  void endPausesWhen(std::function<bool()> ended);
  // Through SDL's own bitmap decoder.
  bool loadBmpInto(const std::string& path, Image& image) override;

 private:
  struct State;
  std::unique_ptr<State> state;
};

}  // namespace zarnova
