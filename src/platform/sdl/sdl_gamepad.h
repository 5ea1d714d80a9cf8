// Game pads over SDL's game controller API: every pad plugged in is opened,
// and its buttons and left stick read as the game's keys (PC set-1 codes),
// merged over all pads. The SDL platform asks it beside its keyboard table.
#pragma once

#include <SDL.h>

#include <array>
#include <vector>

#include "door/keys.h"

namespace zarnova {

// Which pad button reads as which key. Buttons not listed do nothing in
// play, but any button press ends a wait for a key, as any key does.
struct PadBinding {
  SDL_GameControllerButton button;
  int scanCode;
};

constexpr std::array<PadBinding, 8> PAD_MAP = {{
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, KEY_LEFT},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, KEY_RIGHT},
    {SDL_CONTROLLER_BUTTON_A, KEY_SPACE},  // south: fire
    {SDL_CONTROLLER_BUTTON_X, KEY_SPACE},  // west: fire
    {SDL_CONTROLLER_BUTTON_START, KEY_ENTER},
    {SDL_CONTROLLER_BUTTON_BACK, KEY_ESC},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, KEY_O},   // volume down
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, KEY_P},  // volume up
}};

// The button that pauses the game. It is no key of the game's: the rules
// never see it, and like any button it ends a pause (or any wait for a key).
constexpr SDL_GameControllerButton PAD_PAUSE_BUTTON = SDL_CONTROLLER_BUTTON_GUIDE;

// The left stick reads as Left or Right only when pushed beyond half its
// travel (SDL's axis runs from -32768 to 32767), so a stick at rest, or one
// that drifts a little off centre, never moves the cannon.
constexpr int STICK_DEAD_ZONE = 16384;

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
