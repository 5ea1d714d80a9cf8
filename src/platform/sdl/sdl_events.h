// SDL's events and what each does: the held-key table kept from the key
// events by physical position, the pads' events passed on to them, Alt+Enter,
// the window's changes, the close button, the renderer's resets and the
// pointer's moves; and the news the platform asks for (a key went down, a
// pause or the end was asked for).
#pragma once

#include <SDL.h>

#include <array>

#include "platform/sdl/pause_keys.h"
#include "platform/sdl/sdl_drawing.h"
#include "platform/sdl/sdl_gamepad.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/sdl_pointer.h"
#include "platform/sdl/sdl_window.h"

namespace zarnova {

// What an event means to the game: a key that went down ends the victory
// screen's wait, and a pause.
enum class EventOutcome { NOTHING, KEY_PRESSED, CLOSE_PRESSED };

class SdlEvents {
 public:
  SdlEvents(SdlWindow& window, SdlDrawing& drawing, SdlPointer& pointer, Gamepads& gamepads)
      : window_(window), drawing_(drawing), pointer_(pointer), gamepads_(gamepads) {}

  // Handles every event waiting, then tends the window.
  void pump();
  // Handles one event, and notes a key or pad button that went down.
  void take(const SDL_Event& event);
  // While there is a window: keeps a switch to full screen (also while
  // paused: a switch undone is seen and asked for again), and shows or hides
  // the pointer as due.
  void tendWindow();

  bool isHeld(const SdlKeys& keys) const { return isHeld(keys.main) || isHeld(keys.twin); }
  // Whether a key or pad button went down since the last call.
  bool takeKeyWentDown();
  // Whether a pause was asked for since the last call: the Pause key, the
  // pad's pause button, the window losing the keyboard or being minimised.
  bool takePauseAsked();
  // The window's close button (or the system's request to end) was pressed.
  bool quitWanted() const { return quitWanted_; }

  // A pause begins: the keys held now are pinned (pause_keys.h), and every
  // key is forgotten.
  void beginPause();
  // Handles an event of the pause: a key or pad button that goes down ends
  // it, but not a key held through it.
  bool endsPause(const SDL_Event& event);
  // The pause is over: the press that ended it is no news for the game, and
  // a pause asked for meanwhile (the keyboard lost and back again) is over
  // too.
  void endPause();

 private:
  EventOutcome handle(const SDL_Event& event);
  EventOutcome keyPressed(const SDL_KeyboardEvent& key);
  EventOutcome windowChanged(const SDL_WindowEvent& change);
  bool isHeld(SDL_Scancode key) const;
  void setHeld(SDL_Scancode key, bool down);
  void releaseAllKeys();

  SdlWindow& window_;
  SdlDrawing& drawing_;
  SdlPointer& pointer_;
  Gamepads& gamepads_;
  std::array<bool, SDL_NUM_SCANCODES> held_{};
  bool quitWanted_ = false;
  // A key or pad button went down since the last takeKeyWentDown.
  bool keyWentDown_ = false;
  // A pause was asked for since the last takePauseAsked.
  bool pauseAsked_ = false;
  // The keys held through the pause, which do not end it.
  PauseKeys<SDL_NUM_SCANCODES> pauseKeys_;
};

}  // namespace zarnova
