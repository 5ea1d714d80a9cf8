// The game's keys on the desktop's keyboard: the SDL scancodes (a key's place
// on the keyboard) behind each set-1 code of the key table, and back.
#pragma once

#include <SDL.h>

namespace zarnova {

// The physical keys behind one set-1 code: the main one and, for codes that
// two keys share (the arrows and the keypad, left and right twins), the other.
struct SdlKeys {
  SDL_Scancode main = SDL_SCANCODE_UNKNOWN;
  SDL_Scancode twin = SDL_SCANCODE_UNKNOWN;
};

// The keys of a set-1 code; none (SDL_SCANCODE_UNKNOWN) for a code the game
// does not read.
SdlKeys sdlKeysOf(int scanCode);
// The set-1 code of the game's key that an SDL key is, 0 for none.
int scanCodeOfSdl(SDL_Scancode key);
// The Pause key, no key of the game's.
bool isPauseKey(SDL_Scancode key);

}  // namespace zarnova
