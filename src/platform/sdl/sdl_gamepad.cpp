// Game pads: opened as SDL announces them, closed as they are pulled out, and
// a held-button table per pad kept from SDL's controller events.
#include "platform/sdl/sdl_gamepad.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

namespace zarnova {

namespace {

// Which way the left stick at that position across is pushed beyond the
// dead zone: -1, +1, or 0 for neither.
int pushOfStick(int across) {
  if (across < -AXIS_DEAD_ZONE) return -1;
  if (across > AXIS_DEAD_ZONE) return +1;
  return 0;
}

// Whether the pad's buttons hold one of those buttons of the standard layout.
bool holdsAny(const std::array<bool, SDL_CONTROLLER_BUTTON_MAX>& buttons, PadButtons wanted) {
  for (int b = 0; b < PAD_BUTTON_COUNT; ++b) {
    const SDL_GameControllerButton button = CONTROLLER_BUTTONS[static_cast<std::size_t>(b)];
    if ((wanted & padBit(static_cast<PadButton>(b))) != 0 &&
        button != SDL_CONTROLLER_BUTTON_INVALID && buttons[button]) {
      return true;
    }
  }
  return false;
}

}  // namespace

Gamepads::~Gamepads() {
  for (Pad& pad : pads_) {
    SDL_GameControllerClose(pad.controller);
  }
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void Gamepads::start() {
  if (!started_) started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

bool Gamepads::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      plugIn(event.cdevice.which);  // a device index
      return false;
    case SDL_CONTROLLERDEVICEREMOVED:
      pullOut(event.cdevice.which);  // an instance id
      return false;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      Pad* pad = find(event.cbutton.which);
      if (pad == nullptr || event.cbutton.button >= SDL_CONTROLLER_BUTTON_MAX) return false;
      const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
      pad->buttons[event.cbutton.button] = down;
      return down;
    }
    case SDL_CONTROLLERAXISMOTION: {
      Pad* pad = find(event.caxis.which);
      if (pad != nullptr && event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
        pad->stickAcross = event.caxis.value;
      }
      return false;
    }
    default:
      return false;
  }
}

bool Gamepads::isHeld(int scanCode) const {
  const KeyRow* row = rowWithCode(scanCode);
  if (row == nullptr) return false;
  return std::any_of(pads_.begin(), pads_.end(), [row](const Pad& pad) {
    return (row->stick != 0 && pushOfStick(pad.stickAcross) == row->stick) ||
           holdsAny(pad.buttons, row->pad);
  });
}

void Gamepads::releaseAll() {
  for (Pad& pad : pads_) {
    pad.buttons.fill(false);
    pad.stickAcross = 0;
  }
}

void Gamepads::plugIn(int deviceIndex) {
  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  if (id < 0 || find(id) != nullptr) return;
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (controller == nullptr) {
    const char* name = SDL_GameControllerNameForIndex(deviceIndex);
    std::fprintf(stderr, "zarnova: cannot use the game pad \"%s\": %s\n",
                 name != nullptr ? name : "", SDL_GetError());
    return;
  }
  // Buttons pressed between the pad's arrival and its opening sent no event
  // of their own: take them as they are now.
  Pad pad;
  pad.controller = controller;
  pad.id = id;
  for (int button = 0; button < SDL_CONTROLLER_BUTTON_MAX; ++button) {
    pad.buttons[static_cast<std::size_t>(button)] =
        SDL_GameControllerGetButton(controller, static_cast<SDL_GameControllerButton>(button)) != 0;
  }
  pad.stickAcross = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTX);
  pads_.push_back(pad);
}

// A pad pulled out leaves nothing of itself held.
void Gamepads::pullOut(SDL_JoystickID id) {
  const auto pad = padAt(id);
  if (pad == pads_.end()) return;
  SDL_GameControllerClose(pad->controller);
  pads_.erase(pad);
}

std::vector<Gamepads::Pad>::iterator Gamepads::padAt(SDL_JoystickID id) {
  return std::find_if(pads_.begin(), pads_.end(), [id](const Pad& pad) { return pad.id == id; });
}

Gamepads::Pad* Gamepads::find(SDL_JoystickID id) {
  const auto pad = padAt(id);
  return pad == pads_.end() ? nullptr : &*pad;
}

}  // namespace zarnova
