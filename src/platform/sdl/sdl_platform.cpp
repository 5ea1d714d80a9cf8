// The game's window, keyboard and clock over SDL2, tied together from their
// parts: the window and full screen (sdl_window.h), the frame's drawing
// (sdl_drawing.h), the events (sdl_events.h), the pointer (sdl_pointer.h) and
// the pads (sdl_gamepad.h); and the waits the game makes, which go on
// handling events and redrawing.
#include "platform/sdl/sdl_platform.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <utility>

#include "base/mix64.h"
#include "door/key_map.h"
#include "door/keys.h"
#include "platform/sdl/sdl_bitmap.h"
#include "platform/sdl/sdl_drawing.h"
#include "platform/sdl/sdl_events.h"
#include "platform/sdl/sdl_gamepad.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/sdl_pointer.h"
#include "platform/sdl/sdl_window.h"

namespace zarnova {

namespace {

// While minimised or hidden, a present rests this long (or until an event)
// so that screens which draw without sleeping do not spin a core.
constexpr Uint32 HIDDEN_REST_MS = 50;
// A long sleepMs wakes this often to redraw a window that was resized.
constexpr Uint32 SLEEP_SLICE_MS = 50;
// A pause sleeps until an event comes, waking this often to hide the pointer.
constexpr int PAUSE_REST_MS = 100;

}  // namespace

struct SdlPlatform::State {
  SdlWindow window;
  SdlDrawing drawing;
  SdlPointer pointer;
  Gamepads gamepads;
  SdlEvents events{window, drawing, pointer, gamepads};
  // What else ends a pause (endPausesWhen).
  std::function<bool()> pauseEnded;

  bool open();
  void close();
  void restWhileHidden();
  void redrawIfWanted();
};

bool SdlPlatform::State::open() {
  if (!window.open()) return false;
  if (!drawing.createDrawing(window.get())) {
    std::fprintf(stderr, "zarnova: cannot draw in the game window: %s\n", SDL_GetError());
    close();
    return false;
  }
  drawing.draw();
  return true;
}

void SdlPlatform::State::close() {
  drawing.close();
  window.close();
}

void SdlPlatform::State::restWhileHidden() {
  SDL_Event event;
  if (SDL_WaitEventTimeout(&event, static_cast<int>(HIDDEN_REST_MS)) != 0) events.take(event);
}

// A window resized or uncovered meanwhile is drawn again, unless nothing of
// it is seen.
void SdlPlatform::State::redrawIfWanted() {
  if (drawing.redrawWanted && window.isOpen() && !window.isHidden()) drawing.draw();
}

SdlPlatform::SdlPlatform() : state(std::make_unique<State>()) {}

SdlPlatform::~SdlPlatform() {
  state->close();
}

bool SdlPlatform::openDisplay() {
  return state->window.startVideo();
}

bool SdlPlatform::openWindow() {
  if (state->window.isOpen()) return true;
  if (!state->open()) return false;
  // Pads only once there is a window to play in.
  state->gamepads.start();
  return true;
}

void SdlPlatform::present(const Screen& screen) {
  if (!state->window.isOpen()) return;
  state->events.pump();
  if (screen.pixels.size() == FRAME_PIXELS) {
    if (!state->drawing.keptFrame.empty()) {
      std::copy(screen.pixels.begin(), screen.pixels.end(), state->drawing.keptFrame.begin());
    }
    state->drawing.showFrame(screen.pixels.data());
  }
  if (state->window.isHidden()) {
    state->restWhileHidden();
    return;
  }
  state->drawing.draw();
}

PassInput SdlPlatform::readInput() {
  state->events.pump();
  const bool wentDown = state->events.takeKeyWentDown();
  const bool focused = state->window.hasKeyboard();
  return passInputOf(
      [&](int scanCode) {
        if (scanCode < 0 || scanCode >= KEY_CODE_COUNT || !focused) return false;
        return state->events.isHeld(sdlKeysOf(scanCode)) || state->gamepads.isHeld(scanCode);
      },
      wentDown && focused);
}

void SdlPlatform::sleepMs(int milliseconds) {
  state->events.pump();
  if (milliseconds <= 0) return;
  // Key presses do not shorten the sleep; a long one still redraws a window
  // that was resized or uncovered meanwhile.
  const Uint64 end = SDL_GetTicks64() + static_cast<Uint64>(milliseconds);
  for (Uint64 now = SDL_GetTicks64(); now < end; now = SDL_GetTicks64()) {
    SDL_Delay(static_cast<Uint32>(std::min<Uint64>(end - now, SLEEP_SLICE_MS)));
    state->events.pump();
    state->redrawIfWanted();
  }
}

std::uint64_t SdlPlatform::clockSeed() {
  // The mixing spreads the clocks' low, fast-changing bits over the whole
  // seed.
  const auto wall = std::chrono::system_clock::now().time_since_epoch().count();
  return mix64(SDL_GetPerformanceCounter() ^ mix64(static_cast<std::uint64_t>(wall)));
}

bool SdlPlatform::pauseWanted() {
  state->events.pump();
  return state->events.takePauseAsked();
}

void SdlPlatform::waitWhilePaused() {
  if (!state->window.isOpen()) return;
  state->events.beginPause();
  while (!state->events.quitWanted() && !(state->pauseEnded && state->pauseEnded())) {
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, PAUSE_REST_MS) != 0 && state->events.endsPause(event)) break;
    state->events.tendWindow();
    state->redrawIfWanted();
  }
  state->events.endPause();
}

void SdlPlatform::endPausesWhen(std::function<bool()> ended) {
  state->pauseEnded = std::move(ended);
}

bool SdlPlatform::quitRequested() {
  return state->events.quitWanted();
}

bool SdlPlatform::loadBmpInto(const std::string& path, Image& image) {
  return zarnova::loadBmpInto(path, image);
}

}  // namespace zarnova
