// The window over SDL's video: the drivers tried, the hints set before it
// opens, and full screen by SDL's desktop mode.
#include "platform/sdl/sdl_window.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <string_view>

#ifdef _WIN32
#include "platform/sdl/windows/window_scale.h"
#endif

namespace zarnova {

namespace {

constexpr const char* WINDOW_TITLE = "zarnova";

// A window that keeps one size this long after a switch to full screen has
// settled (the swings of a switch under Wine last about a tenth of a second).
constexpr Uint64 FULL_SCREEN_SETTLE_MS = 500;
// How many times an undone switch is asked for again: under Wine an ask
// again can be undone as the first was.
constexpr int FULL_SCREEN_ASKS_AGAIN = 3;
// How long a switch to full screen is watched once the window fills the
// screen (or, where it has not moved, after the ask).
constexpr Uint64 FULL_SCREEN_WATCH_MS = 3000;

// SDL drivers that run without showing anything.
constexpr std::array<std::string_view, 3> INVISIBLE_DRIVERS = {"offscreen", "dummy", "evdev"};

bool isInvisible(std::string_view driver) {
  return std::find(INVISIBLE_DRIVERS.begin(), INVISIBLE_DRIVERS.end(), driver) !=
         INVISIBLE_DRIVERS.end();
}

// When no display answers, SDL falls back to a driver that shows nothing and
// the game would run unseen. Unless a driver is asked for by name
// (SDL_VIDEODRIVER), try only those that show a window; Wayland only where a
// Wayland session says so, sparing its library's complaint elsewhere.
void chooseVisibleDrivers() {
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  if (asked != nullptr && *asked != '\0') return;
  const bool waylandSession = SDL_getenv("WAYLAND_DISPLAY") != nullptr;
  std::string drivers;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const std::string_view driver = SDL_GetVideoDriver(i);
    if (isInvisible(driver) || (driver == "wayland" && !waylandSession)) continue;
    if (!drivers.empty()) drivers += ',';
    drivers += driver;
  }
  if (!drivers.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
}

void reportWindowFailure() {
  std::fprintf(stderr,
               "zarnova: cannot open the game window: %s; is a graphical display available "
               "(DISPLAY / WAYLAND_DISPLAY)?\n",
               SDL_GetError());
}

}  // namespace

SdlWindow::~SdlWindow() {
  close();
}

bool SdlWindow::startVideo() {
  if (videoStarted_) return true;
  // Let a desktop compositor keep running under the game's window.
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  // The game paces itself with its own sleeps; a present never waits for the display.
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  // SDL's software renderer draws straight into the window's own framebuffer.
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  chooseVisibleDrivers();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    reportWindowFailure();
    return false;
  }
  videoStarted_ = true;
  return true;
}

bool SdlWindow::open() {
  if (!startVideo()) return false;
#ifdef _WIN32
  const int scale = startingWindowScale(0, SCREEN_WIDTH, SCREEN_HEIGHT);
#else
  const int scale = 1;
#endif
  window_ = SDL_CreateWindow(WINDOW_TITLE, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             scale * SCREEN_WIDTH, scale * SCREEN_HEIGHT,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window_ == nullptr) {
    reportWindowFailure();
    close();
    return false;
  }
  // The game reads keys, never text: no text events, no input-method popups.
  SDL_StopTextInput();
  return true;
}

void SdlWindow::close() {
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  window_ = nullptr;
  // Video only: the sound library closes its own audio.
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  videoStarted_ = false;
}

bool SdlWindow::hasKeyboard() const {
  return window_ != nullptr && (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

bool SdlWindow::isHidden() const {
  return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
}

bool SdlWindow::isFullScreen() const {
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlWindow::toggleFullScreen() {
  if ((SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0) {
    leaveFullScreen();
  } else {
    enterFullScreen();
  }
}

void SdlWindow::enterFullScreen() {
  windowedPlace_.known = true;
  windowedPlace_.maximised = (SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED) != 0;
  SDL_GetWindowPosition(window_, &windowedPlace_.x, &windowedPlace_.y);
  SDL_GetWindowSize(window_, &windowedPlace_.width, &windowedPlace_.height);
  fullScreenWatch_.asksLeft = FULL_SCREEN_ASKS_AGAIN;
  askFullScreen();
}

void SdlWindow::askFullScreen() {
  FullScreenWatch& watch = fullScreenWatch_;
  watch.active = SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
  if (!watch.active) {
    std::fprintf(stderr, "zarnova: cannot switch to full screen: %s\n", SDL_GetError());
    return;
  }
  watch.moved = false;
  watch.sizedAt = SDL_GetTicks64();
  SDL_GetWindowSize(window_, &watch.width, &watch.height);
}

void SdlWindow::keepFullScreen() {
  FullScreenWatch& watch = fullScreenWatch_;
  if (!watch.active) return;
  if (!isFullScreen()) {
    watch.active = false;
    return;
  }
  const Uint64 now = SDL_GetTicks64();
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  if (width != watch.width || height != watch.height) {
    watch.moved = true;
    watch.sizedAt = now;
    watch.width = width;
    watch.height = height;
    return;
  }
  if (now - watch.sizedAt < FULL_SCREEN_SETTLE_MS) return;
  if (fillsScreen(width, height) || !watch.moved) {
    if (now - watch.sizedAt >= FULL_SCREEN_WATCH_MS) watch.active = false;
    return;
  }
  watch.active = false;
  if (watch.asksLeft == 0) return;
  // Out and in again: SDL does nothing when asked for the full screen it
  // already counts.
  --watch.asksLeft;
  SDL_SetWindowFullscreen(window_, 0);
  askFullScreen();
}

bool SdlWindow::fillsScreen(int width, int height) const {
  SDL_Rect screen{};
  return SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &screen) == 0 &&
         width == screen.w && height == screen.h;
}

void SdlWindow::leaveFullScreen() {
  fullScreenWatch_.active = false;
  SDL_SetWindowFullscreen(window_, 0);
  if (!windowedPlace_.known) return;
  if (windowedPlace_.maximised) {
    SDL_MaximizeWindow(window_);
    return;
  }
  SDL_SetWindowSize(window_, windowedPlace_.width, windowedPlace_.height);
  SDL_SetWindowPosition(window_, windowedPlace_.x, windowedPlace_.y);
}

}  // namespace zarnova
