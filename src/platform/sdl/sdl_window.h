// The game's window: SDL's video started on a driver that shows something,
// the resizable window itself, what it says of its keyboard and whether it is
// seen, and Alt+Enter's switch to full screen and back to the place it had.
#pragma once

#include <SDL.h>

#include "base/screen_size.h"

namespace zarnova {

class SdlWindow {
 public:
  SdlWindow() = default;
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Connects to the display, once. On failure one line on standard error
  // says why.
  bool startVideo();
  // Starts the video if need be and opens the window, titled "zarnova",
  // 640 x 480 (on Windows, times the screen's scale). On failure one line
  // on standard error says why, and the video is ended again.
  bool open();
  // Closes the window and ends the video (the sound library closes its own
  // audio).
  void close();

  SDL_Window* get() const { return window_; }
  bool isOpen() const { return window_ != nullptr; }
  bool hasKeyboard() const;
  // Minimised or hidden: nothing of it is seen.
  bool isHidden() const;
  bool isFullScreen() const;
  // Desktop full screen, or back to the windowed size and place it had.
  void toggleFullScreen();
  // Once a pass: a switch to full screen that the window manager undid is
  // asked for again (see FullScreenWatch).
  void keepFullScreen();

 private:
  // The windowed size and place kept while full screen, to come back to.
  struct WindowedPlace {
    bool known = false;
    bool maximised = false;
    int x = 0;
    int y = 0;
    int width = SCREEN_WIDTH;
    int height = SCREEN_HEIGHT;
  };

  // A switch to full screen, watched for a while after it was asked for.
  // Under Wine the window manager's late news of the window's old size can
  // undo the switch: SDL still counts the window full screen, but it has
  // moved and then settled at a size other than the screen's. The switch is
  // then asked for again, a few times at most. A window that has not moved
  // since the ask is left alone: its window manager is still at work, or
  // refuses.
  struct FullScreenWatch {
    bool active = false;
    int asksLeft = 0;
    bool moved = false;
    // When the window took its present size (or the switch was asked for).
    Uint64 sizedAt = 0;
    int width = 0;
    int height = 0;
  };

  void enterFullScreen();
  void askFullScreen();
  void leaveFullScreen();
  bool fillsScreen(int width, int height) const;

  bool videoStarted_ = false;
  SDL_Window* window_ = nullptr;
  WindowedPlace windowedPlace_;
  FullScreenWatch fullScreenWatch_;
};

}  // namespace zarnova
