// The game's one door to the machine for pictures, keys and time. The real
// ones are the SDL window (platform/sdl/) and the page (platform/web/); the
// headless one (platform/headless/) shows nothing, for tests, the simulator
// and replays.
#pragma once

#include <cstdint>
#include <string>

#include "gfx/screen.h"
#include "state/pass_input.h"

namespace zarnova {

class Platform {
 public:
  virtual ~Platform() = default;

  // Opens the 640 x 480 window. False when there is nothing to show it on.
  virtual bool openWindow() = 0;
  // Shows a finished frame, whole. Called by the host after a pass that drew
  // one (see runPass), never from inside a pass.
  virtual void present(const Screen& screen) = 0;
  // The input of the pass about to run: the game keys held now (through the
  // key map, door/key_map.h) and whether a key went down since the last call.
  // Called once per pass, before the pass.
  virtual PassInput readInput() = 0;
  // The rest after a frame, for hosts that really sleep (the window, the
  // simulator's count); the page rests on the browser's timers instead.
  virtual void sleepMs(int milliseconds) = 0;
  // True once the player asked to end the program by other means than the
  // game's keys (the window's close button). The main loop then stops after
  // the pass in progress.
  virtual bool quitRequested() { return false; }
  // Pausing stands beside the rules: while the game is paused no pass runs.
  // True when the player asked for a pause (the Pause key, the pad's pause
  // button) or the game lost the player (the window lost the keyboard, was
  // minimised, the page was hidden) since the last call. Asked before every
  // pass, and the question clears the request; the main loop pauses only in
  // the countdown and in play.
  virtual bool pauseWanted() { return false; }
  // The pause itself, for hosts that may block: lets go of every key held,
  // then rests (no busy loop) until a key or pad button goes down, or the
  // player closes the window.
  // Alt alone, Alt+Enter and the window's own changes do not end it.
  virtual void waitWhilePaused() {}
  // A seed that differs from run to run.
  virtual std::uint64_t clockSeed() = 0;
  // Replaces the image's pixels with those of the Windows bitmap at path,
  // converted to 0xAARRGGBB. A file that is missing, not a bitmap or larger
  // than the image leaves the image exactly as it was and prints one line on
  // standard error naming the file and the reason. Returns whether it loaded.
  virtual bool loadBmpInto(const std::string& path, Image& image) = 0;
};

}  // namespace zarnova
