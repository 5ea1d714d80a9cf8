// Game pads over SDL's game controller API: every pad plugged in is opened,
// and its buttons and left stick read as the game's keys (PC set-1 codes),
// merged over all pads, by the pad buttons and stick push of the key table
// (door/key_table.h). Buttons the table does not list do nothing in play,
// but any button press ends a wait for a key, as any key does. The SDL
// platform asks it beside its keyboard map.
#pragma once

#include <SDL.h>

#include <array>
#include <cstddef>
#include <vector>

#include "door/key_table.h"

namespace zarnova {

// The standard layout's buttons (PadButton order) as SDL's game controller
// names them; the triggers are axes to SDL, and hold no key.
constexpr std::array<SDL_GameControllerButton, PAD_BUTTON_COUNT> CONTROLLER_BUTTONS = {
    SDL_CONTROLLER_BUTTON_A,
    SDL_CONTROLLER_BUTTON_B,
    SDL_CONTROLLER_BUTTON_X,
    SDL_CONTROLLER_BUTTON_Y,
    SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
    SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
    SDL_CONTROLLER_BUTTON_INVALID,
    SDL_CONTROLLER_BUTTON_INVALID,
    SDL_CONTROLLER_BUTTON_BACK,
    SDL_CONTROLLER_BUTTON_START,
    SDL_CONTROLLER_BUTTON_LEFTSTICK,
    SDL_CONTROLLER_BUTTON_RIGHTSTICK,
    SDL_CONTROLLER_BUTTON_DPAD_UP,
    SDL_CONTROLLER_BUTTON_DPAD_DOWN,
    SDL_CONTROLLER_BUTTON_DPAD_LEFT,
    SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
    SDL_CONTROLLER_BUTTON_GUIDE,
};

constexpr SDL_GameControllerButton sdlButtonOf(PadButton button) {
  return CONTROLLER_BUTTONS[static_cast<std::size_t>(button)];
}

// The button that pauses the game (door/key_table.h). It is no key of the
// game's: the rules never see it, and like any button it ends a pause (or
// any wait for a key).
constexpr SDL_GameControllerButton CONTROLLER_PAUSE_BUTTON = sdlButtonOf(PAD_PAUSE_BUTTON);

// The stick's dead zone on SDL's axis, which runs from -32768 to 32767.
constexpr int AXIS_DEAD_ZONE = 32768 * STICK_DEAD_ZONE_PERCENT / 100;

class Gamepads {
 public:
  Gamepads() = default;
  ~Gamepads();
  Gamepads(const Gamepads&) = delete;
  Gamepads& operator=(const Gamepads&) = delete;

  // Starts SDL's game controller part, which then announces every pad already
  // plugged in as if it had just arrived. A machine where it cannot start
  // simply has no pads: that is no error.
  void start();
  // Takes one of SDL's events (others are ignored). True when it was a pad
  // button pressed: a press that ends a wait for a key.
  bool handle(const SDL_Event& event);
  // True while a button (or the left stick) of any pad reading as that key
  // is held.
  bool isHeld(int scanCode) const;
  // Forgets every held button and stick, as the keyboard's keys are
  // forgotten when the window loses the keyboard.
  void releaseAll();
  // How many pads are open.
  int count() const { return static_cast<int>(pads_.size()); }

 private:
  struct Pad {
    SDL_GameController* controller = nullptr;
    SDL_JoystickID id = -1;
    std::array<bool, SDL_CONTROLLER_BUTTON_MAX> buttons{};
    Sint16 stickAcross = 0;  // the left stick's x axis
  };

  void plugIn(int deviceIndex);
  void pullOut(SDL_JoystickID id);
  std::vector<Pad>::iterator padAt(SDL_JoystickID id);
  Pad* find(SDL_JoystickID id);

  bool started_ = false;
  std::vector<Pad> pads_;
};

}  // namespace zarnova
