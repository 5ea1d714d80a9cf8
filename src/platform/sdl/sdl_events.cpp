// Each of SDL's events the game hears of, and what it does.
#include "platform/sdl/sdl_events.h"

#include "door/keys.h"

namespace zarnova {

namespace {

// Lock keys keep their state when the window loses the keyboard.
constexpr int LOCK_MODIFIERS = KMOD_NUM | KMOD_CAPS | KMOD_SCROLL;

bool isAlt(SDL_Scancode key) {
  return scanCodeOfSdl(key) == KEY_ALT;
}

bool isEnter(SDL_Scancode key) {
  return scanCodeOfSdl(key) == KEY_ENTER;
}

}  // namespace

void SdlEvents::pump() {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0)
    take(event);
  tendWindow();
}

void SdlEvents::take(const SDL_Event& event) {
  if (handle(event) == EventOutcome::KEY_PRESSED) keyWentDown_ = true;
}

void SdlEvents::tendWindow() {
  if (!window_.isOpen()) return;
  window_.keepFullScreen();
  pointer_.showAsDue(window_.isFullScreen());
}

bool SdlEvents::takeKeyWentDown() {
  const bool wentDown = keyWentDown_;
  keyWentDown_ = false;
  return wentDown;
}

bool SdlEvents::takePauseAsked() {
  const bool asked = pauseAsked_;
  pauseAsked_ = false;
  return asked;
}

void SdlEvents::beginPause() {
  const Uint8* down = SDL_GetKeyboardState(nullptr);
  pauseKeys_.begin([&](std::size_t key) { return down[key] != 0; });
  releaseAllKeys();
  keyWentDown_ = false;
}

bool SdlEvents::endsPause(const SDL_Event& event) {
  const EventOutcome outcome = handle(event);
  switch (event.type) {
    case SDL_KEYDOWN:
      return outcome == EventOutcome::KEY_PRESSED &&
             pauseKeys_.pressEnds(event.key.keysym.scancode, window_.hasKeyboard(),
                                  SDL_GetTicks64());
    case SDL_KEYUP:
      pauseKeys_.letGo(event.key.keysym.scancode);
      return false;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        pauseKeys_.keyboardBack(SDL_GetTicks64());
      }
      return false;
    default:
      return outcome == EventOutcome::KEY_PRESSED;
  }
}

void SdlEvents::endPause() {
  keyWentDown_ = false;
  pauseAsked_ = false;
}

EventOutcome SdlEvents::handle(const SDL_Event& event) {
  if (event.type == SDL_CONTROLLERBUTTONDOWN && event.cbutton.button == CONTROLLER_PAUSE_BUTTON) {
    pauseAsked_ = true;
  }
  // A pad button pressed is a key press; pads come and go among other events.
  if (gamepads_.handle(event)) return EventOutcome::KEY_PRESSED;
  switch (event.type) {
    case SDL_MOUSEMOTION:
      pointer_.moved();
      return EventOutcome::NOTHING;
    case SDL_KEYDOWN:
      return keyPressed(event.key);
    case SDL_KEYUP:
      setHeld(event.key.keysym.scancode, false);
      return EventOutcome::NOTHING;
    case SDL_WINDOWEVENT:
      return windowChanged(event.window);
    case SDL_QUIT:
      quitWanted_ = true;
      return EventOutcome::CLOSE_PRESSED;
    case SDL_RENDER_DEVICE_RESET:
      drawing_.remakeTexture();
      return EventOutcome::NOTHING;
    case SDL_RENDER_TARGETS_RESET:
      drawing_.redrawWanted = true;
      return EventOutcome::NOTHING;
    default:
      return EventOutcome::NOTHING;
  }
}

EventOutcome SdlEvents::keyPressed(const SDL_KeyboardEvent& key) {
  const SDL_Scancode code = key.keysym.scancode;
  // The Enter of Alt+Enter reads as held Enter too.
  setHeld(code, true);
  if (key.repeat != 0 || isAlt(code)) return EventOutcome::NOTHING;
  // Pause is no key of the game's; like any key it also ends a pause.
  if (isPauseKey(code)) pauseAsked_ = true;
  if (isEnter(code) && isHeld(sdlKeysOf(KEY_ALT))) {
    window_.toggleFullScreen();
    drawing_.redrawWanted = true;
    return EventOutcome::NOTHING;
  }
  return EventOutcome::KEY_PRESSED;
}

EventOutcome SdlEvents::windowChanged(const SDL_WindowEvent& change) {
  switch (change.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
      releaseAllKeys();
      pauseAsked_ = true;
      return EventOutcome::NOTHING;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
      pauseAsked_ = true;
      return EventOutcome::NOTHING;
    case SDL_WINDOWEVENT_CLOSE:
      quitWanted_ = true;
      return EventOutcome::CLOSE_PRESSED;
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESTORED:
      drawing_.redrawWanted = true;
      return EventOutcome::NOTHING;
    default:
      return EventOutcome::NOTHING;
  }
}

bool SdlEvents::isHeld(SDL_Scancode key) const {
  return key > SDL_SCANCODE_UNKNOWN && key < SDL_NUM_SCANCODES && held_[key];
}

void SdlEvents::setHeld(SDL_Scancode key, bool down) {
  if (key > SDL_SCANCODE_UNKNOWN && key < SDL_NUM_SCANCODES) held_[key] = down;
}

// Keys released while another window had the keyboard never reach us: forget
// them all, and SDL's modifiers too, so that no Alt stays held to turn the
// next Enter into a full-screen switch. The pads' buttons go the same way.
void SdlEvents::releaseAllKeys() {
  held_.fill(false);
  gamepads_.releaseAll();
  SDL_SetModState(static_cast<SDL_Keymod>(SDL_GetModState() & LOCK_MODIFIERS));
}

}  // namespace zarnova
