// The frontend's pads and keyboard read as the game's keys. The RetroPad is
// mapped as the desktop maps a pad (platform/sdl/sdl_gamepad.h), and the
// keyboard by the keys' positions, as the desktop's keyboard table does;
// every pass's PassInput is built through the one key map (passInputOf).
#pragma once

#include <libretro.h>

#include <array>
#include <bitset>
#include <cstdint>

#include "door/keys.h"
#include "state/pass_input.h"

namespace zarnova {

struct PadBinding {
  unsigned button;  // RETRO_DEVICE_ID_JOYPAD_*
  int scanCode;
};

// The desktop's pad map over the RetroPad's names: B is the south button, Y
// the west one, X the north one.
constexpr std::array<PadBinding, 9> RETRO_PAD_MAP = {{
    {RETRO_DEVICE_ID_JOYPAD_LEFT, KEY_LEFT},
    {RETRO_DEVICE_ID_JOYPAD_RIGHT, KEY_RIGHT},
    {RETRO_DEVICE_ID_JOYPAD_B, KEY_SPACE},  // south: fire
    {RETRO_DEVICE_ID_JOYPAD_Y, KEY_SPACE},  // west: fire
    {RETRO_DEVICE_ID_JOYPAD_START, KEY_ENTER},
    {RETRO_DEVICE_ID_JOYPAD_SELECT, KEY_ESC},
    {RETRO_DEVICE_ID_JOYPAD_L, KEY_O},  // volume down
    {RETRO_DEVICE_ID_JOYPAD_R, KEY_P},  // volume up
    {RETRO_DEVICE_ID_JOYPAD_X, KEY_L},  // north: the language
}};

// The left stick reads as Left or Right beyond half its travel, as on the
// desktop, so that a stick at rest or drifting never moves the cannon.
constexpr int STICK_HALF_TRAVEL = 0x4000;

// Pads read: the frontend's ports, merged as the desktop merges its pads.
constexpr unsigned PAD_PORTS = 4;

// What one port's RetroPad holds: a bit per RETRO_DEVICE_ID_JOYPAD_* button,
// and the left stick across (-0x8000 to 0x7fff).
struct PadState {
  std::uint16_t buttons = 0;
  std::int16_t stickAcross = 0;
};

struct RetroKeyPosition {
  unsigned retroKey;
  int scanCode;
};

// The keyboard's keys the game reads (by RETROK_ code, the key's position
// on a US keyboard as the frontend reports it) and their set-1 codes, with
// the twins the desktop also reads (either Enter, either Ctrl, either Alt,
// the arrows and keypad 4 and 6).
constexpr std::array<RetroKeyPosition, 16> KEY_POSITIONS = {{
    {RETROK_ESCAPE, KEY_ESC},
    {RETROK_q, KEY_Q},
    {RETROK_o, KEY_O},
    {RETROK_p, KEY_P},
    {RETROK_RETURN, KEY_ENTER},
    {RETROK_KP_ENTER, KEY_ENTER},
    {RETROK_LCTRL, KEY_CTRL},
    {RETROK_RCTRL, KEY_CTRL},
    {RETROK_l, KEY_L},
    {RETROK_LALT, KEY_ALT},
    {RETROK_RALT, KEY_ALT},
    {RETROK_SPACE, KEY_SPACE},
    {RETROK_LEFT, KEY_LEFT},
    {RETROK_KP4, KEY_LEFT},
    {RETROK_RIGHT, KEY_RIGHT},
    {RETROK_KP6, KEY_RIGHT},
}};

// The set-1 code of the key the frontend names by its RETROK_ code, or 0
// for a key the game does not read.
int scanCodeOfRetroKey(unsigned retroKey);

// What the input remembers from the frame before, to tell a key or button
// that went down from one still held: kept in save states, so that frames
// played again after a load (rewind, run-ahead, netplay) see the same.
struct InputMemory {
  std::uint16_t keys = 0;  // a bit per entry of KEY_POSITIONS
  std::array<std::uint16_t, PAD_PORTS> buttons{};
};

class CoreInput {
 public:
  InputMemory memory() const;
  void restore(const InputMemory& memory);
  // The keyboard callback: a key went down or up. Between two passes it tells
  // of a press too short for the keyboard's held state to show.
  void keyEvent(bool down, unsigned retroKey);
  // The pass's input from the keyboard's held keys (by RETROK_ code, as the
  // frontend reports them now) and the pads; a key or button that went down
  // since the pass before is ANY_KEY, as on the desktop (Alt alone and the
  // Enter of Alt+Enter do not count).
  PassInput passInput(const std::bitset<RETROK_LAST>& keysHeld,
                      const std::array<PadState, PAD_PORTS>& pads);

 private:
  std::bitset<RETROK_LAST> keysBefore_;
  std::array<std::uint16_t, PAD_PORTS> buttonsBefore_{};
  bool pressSeen_ = false;
};

// The RetroPad's controls named for the frontend's remapping menu.
extern const retro_input_descriptor INPUT_DESCRIPTORS[];

}  // namespace zarnova
