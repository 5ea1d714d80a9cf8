// The desktop's keyboard map, made from the key table: SDL's scancodes are
// the keyboard's USB usage numbers, which the table holds for each key.
#include "platform/sdl/sdl_keys.h"

#include <initializer_list>

#include "door/key_table.h"

namespace zarnova {

namespace {

constexpr SDL_Scancode scancodeOf(const KeyPlace& place) {
  return static_cast<SDL_Scancode>(place.usb);
}

static_assert(
    [] {
      for (const KeyRow& row : KEY_TABLE) {
        for (const KeyPlace* place : {&row.main, &row.twin}) {
          if (place->usb < 0 || place->usb >= SDL_NUM_SCANCODES) return false;
        }
        if (row.main.usb == 0) return false;
      }
      return PAUSE_KEY.usb < SDL_NUM_SCANCODES;
    }(),
    "every key of the table has an SDL scancode");

}  // namespace

SdlKeys sdlKeysOf(int scanCode) {
  const KeyRow* row = rowWithCode(scanCode);
  if (row == nullptr) return {};
  return {scancodeOf(row->main), scancodeOf(row->twin)};
}

int scanCodeOfSdl(SDL_Scancode key) {
  if (key == SDL_SCANCODE_UNKNOWN) return 0;
  for (const KeyRow& row : KEY_TABLE) {
    if (key == scancodeOf(row.main) || key == scancodeOf(row.twin)) return row.scanCode;
  }
  return 0;
}

bool isPauseKey(SDL_Scancode key) {
  return key == scancodeOf(PAUSE_KEY);
}

}  // namespace zarnova
