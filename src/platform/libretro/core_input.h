// The frontend's pads and keyboard read as the game's keys, both made from
// the key table (door/key_table.h): the keyboard by each key's RETROK_ code
// (its position on the keyboard), the RetroPad by the table's pad buttons of
// the standard layout, under their RetroPad names. Every pass's PassInput is
// built through the one key map (passInputOf).
#pragma once

#include <libretro.h>

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "door/key_table.h"
#include "door/keys.h"
#include "state/pass_input.h"

namespace zarnova {

// A standard layout button the RetroPad does not have.
constexpr unsigned NO_RETRO_BUTTON = ~0u;

// The standard layout's buttons (PadButton order) by their RetroPad names:
// the RetroPad is laid out as a SNES pad, so its B is the south button and
// its A the east one. It has no middle button.
constexpr std::array<unsigned, PAD_BUTTON_COUNT> RETRO_BUTTONS = {
    RETRO_DEVICE_ID_JOYPAD_B,       // south
    RETRO_DEVICE_ID_JOYPAD_A,       // east
    RETRO_DEVICE_ID_JOYPAD_Y,       // west
    RETRO_DEVICE_ID_JOYPAD_X,       // north
    RETRO_DEVICE_ID_JOYPAD_L,       // left shoulder
    RETRO_DEVICE_ID_JOYPAD_R,       // right shoulder
    RETRO_DEVICE_ID_JOYPAD_L2,      // left trigger
    RETRO_DEVICE_ID_JOYPAD_R2,      // right trigger
    RETRO_DEVICE_ID_JOYPAD_SELECT,  // back
    RETRO_DEVICE_ID_JOYPAD_START,
    RETRO_DEVICE_ID_JOYPAD_L3,  // the sticks pressed in
    RETRO_DEVICE_ID_JOYPAD_R3,
    RETRO_DEVICE_ID_JOYPAD_UP,
    RETRO_DEVICE_ID_JOYPAD_DOWN,
    RETRO_DEVICE_ID_JOYPAD_LEFT,
    RETRO_DEVICE_ID_JOYPAD_RIGHT,
    NO_RETRO_BUTTON,  // the middle button
};

constexpr unsigned retroButtonOf(PadButton button) {
  return RETRO_BUTTONS[static_cast<std::size_t>(button)];
}

// The core's one control of its own: the RetroPad's X (north) button is the
// language key L, which a frontend's pad has room for and the desktop's pad
// map leaves out.
constexpr PadButton LANGUAGE_BUTTON = PadButton::NORTH;
constexpr GameKey LANGUAGE_BUTTON_KEY = GameKey::L;

struct PadBinding {
  unsigned button;  // RETRO_DEVICE_ID_JOYPAD_*
  int scanCode;
};

// How many RetroPad buttons the table's rows hold, one binding each.
constexpr std::size_t tablePadBindingCount() {
  std::size_t count = 0;
  for (const KeyRow& row : KEY_TABLE) {
    for (int b = 0; b < PAD_BUTTON_COUNT; ++b) {
      const auto button = static_cast<PadButton>(b);
      if ((row.pad & padBit(button)) != 0 && retroButtonOf(button) != NO_RETRO_BUTTON) ++count;
    }
  }
  return count;
}

// The RetroPad's buttons and the keys they hold: the table's, in its order,
// then the language button.
constexpr std::array<PadBinding, tablePadBindingCount() + 1> RETRO_PAD_MAP = [] {
  std::array<PadBinding, tablePadBindingCount() + 1> map{};
  std::size_t at = 0;
  for (const KeyRow& row : KEY_TABLE) {
    for (int b = 0; b < PAD_BUTTON_COUNT; ++b) {
      const auto button = static_cast<PadButton>(b);
      if ((row.pad & padBit(button)) != 0 && retroButtonOf(button) != NO_RETRO_BUTTON)
        map[at++] = {retroButtonOf(button), row.scanCode};
    }
  }
  map[at] = {retroButtonOf(LANGUAGE_BUTTON), rowOf(LANGUAGE_BUTTON_KEY).scanCode};
  return map;
}();

// The left stick across runs from -0x8000 to 0x7fff; it reads as Left or
// Right only beyond the table's dead zone.
constexpr int STICK_DEAD_ZONE = 0x8000 * STICK_DEAD_ZONE_PERCENT / 100;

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

// How many keyboard keys the table's rows name: each row's key and its twin.
constexpr std::size_t keyPositionCount() {
  std::size_t count = 0;
  for (const KeyRow& row : KEY_TABLE) {
    if (row.main.retro != 0) ++count;
    if (row.twin.retro != 0) ++count;
  }
  return count;
}

// The keyboard's keys the game reads (by RETROK_ code, the key's position
// on a US keyboard as the frontend reports it) and their set-1 codes: every
// row's key and twin, in set-1 code order, the order in which save states
// keep a bit for each (InputMemory).
constexpr std::array<RetroKeyPosition, keyPositionCount()> KEY_POSITIONS = [] {
  std::array<RetroKeyPosition, keyPositionCount()> positions{};
  std::size_t at = 0;
  for (int code = 1; code < KEY_CODE_COUNT; ++code) {
    const KeyRow* row = rowWithCode(code);
    if (row == nullptr) continue;
    for (const KeyPlace* place : {&row->main, &row->twin}) {
      if (place->retro != 0) positions[at++] = {static_cast<unsigned>(place->retro), code};
    }
  }
  return positions;
}();

static_assert(
    [] {
      for (const RetroKeyPosition& key : KEY_POSITIONS) {
        if (key.retroKey >= RETROK_LAST) return false;
      }
      for (const PadBinding& binding : RETRO_PAD_MAP) {
        if (binding.button > RETRO_DEVICE_ID_JOYPAD_R3) return false;
      }
      return KEY_POSITIONS.size() <= 16;
    }(),
    "the core reads every key and button of the table, and keeps a bit per key");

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

// The RetroPad's controls named for the frontend's remapping menu: each
// binding of RETRO_PAD_MAP, then the left stick; ends with an empty one.
extern const retro_input_descriptor* const INPUT_DESCRIPTORS;

}  // namespace zarnova
