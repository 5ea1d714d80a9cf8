// The RetroPad and the keyboard as the game's keys.
#include "platform/libretro/core_input.h"

#include <algorithm>

#include "door/key_map.h"

namespace zarnova {
namespace {

bool isAlt(unsigned retroKey) {
  return retroKey == RETROK_LALT || retroKey == RETROK_RALT;
}

bool isEnter(unsigned retroKey) {
  return retroKey == RETROK_RETURN || retroKey == RETROK_KP_ENTER;
}

int keyOfStick(int across) {
  // Both comparisons are strict, so a stick exactly on the edge of the dead zone still holds no
  // key.
  if (across < -STICK_DEAD_ZONE) return KEY_LEFT;
  if (across > STICK_DEAD_ZONE) return KEY_RIGHT;
  return 0;
}

// A key that went down counts as a press unless it is Alt, or the Enter of
// Alt+Enter (the frontend's full screen, never the game's).
bool countsAsPress(unsigned retroKey, const std::bitset<RETROK_LAST>& held) {
  if (isAlt(retroKey)) return false;
  // `held` is what the caller knows: the last pass's keys from keyEvent, this pass's from
  // passInput.
  const bool altHeld = held[RETROK_LALT] || held[RETROK_RALT];
  return !(isEnter(retroKey) && altHeld);
}

}  // namespace

int scanCodeOfRetroKey(unsigned retroKey) {
  for (const RetroKeyPosition& key : KEY_POSITIONS) {
    if (key.retroKey == retroKey) return key.scanCode;
  }
  // No entry can have code 0, since KEY_POSITIONS is filled from code 1 up.
  return 0;
}

InputMemory CoreInput::memory() const {
  InputMemory memory;
  for (std::size_t i = 0; i < KEY_POSITIONS.size(); ++i) {
    // Bit i stands for entry i, so entries 0 and 3 held give 0x0009. Changing the table's order
    // changes what saved bits mean.
    if (keysBefore_[KEY_POSITIONS[i].retroKey]) memory.keys |= static_cast<std::uint16_t>(1u << i);
  }
  memory.buttons = buttonsBefore_;
  return memory;
}

void CoreInput::restore(const InputMemory& memory) {
  keysBefore_.reset();
  for (std::size_t i = 0; i < KEY_POSITIONS.size(); ++i) {
    if ((memory.keys >> i) & 1u) keysBefore_.set(KEY_POSITIONS[i].retroKey);
  }
  buttonsBefore_ = memory.buttons;
}

void CoreInput::keyEvent(bool down, unsigned retroKey) {
  if (!down || retroKey >= RETROK_LAST) return;
  // Sets just a flag and leaves keysBefore_ alone; passInput uses the flag up, so a press seen
  // both here and in the held keys still counts once.
  if (countsAsPress(retroKey, keysBefore_)) pressSeen_ = true;
}

PassInput CoreInput::passInput(const std::bitset<RETROK_LAST>& keysHeld,
                               const std::array<PadState, PAD_PORTS>& pads) {
  bool wentDown = pressSeen_;
  pressSeen_ = false;
  // Down now and not in the pass before. The loop below covers the whole keyboard, not just the
  // game's keys, because any key may count as a press.
  const std::bitset<RETROK_LAST> pressed = keysHeld & ~keysBefore_;
  if (pressed.any()) {
    for (unsigned key = 0; key < RETROK_LAST && !wentDown; ++key) {
      if (pressed[key] && countsAsPress(key, keysHeld)) wentDown = true;
    }
  }
  for (unsigned port = 0; port < PAD_PORTS; ++port) {
    // With 0x0001 before and 0x0101 now, 0x0100 is left over and counts. Moving the stick is not a
    // press.
    if ((pads[port].buttons & ~buttonsBefore_[port]) != 0) wentDown = true;
    buttonsBefore_[port] = pads[port].buttons;
  }
  // Must come after the comparison above, or no key would ever look newly pressed.
  keysBefore_ = keysHeld;
  return passInputOf(
      [&](int scanCode) {
        // One scan code may have several sources: each matching keyboard key, then each pad's
        // stick and buttons. One held source is enough, so releasing another does not let go of
        // the key.
        for (const RetroKeyPosition& key : KEY_POSITIONS) {
          if (key.scanCode == scanCode && keysHeld[key.retroKey]) return true;
        }
        return std::any_of(pads.begin(), pads.end(), [&](const PadState& pad) {
          if (keyOfStick(pad.stickAcross) == scanCode) return true;
          return std::any_of(RETRO_PAD_MAP.begin(), RETRO_PAD_MAP.end(), [&](const PadBinding& b) {
            return b.scanCode == scanCode && (pad.buttons & (1u << b.button)) != 0;
          });
        });
      },
      wentDown);
}

namespace {

// What the remapping menu calls the control that holds that key.
constexpr const char* controlName(int scanCode) {
  switch (scanCode) {
    case KEY_LEFT:
      return "Left";
    case KEY_RIGHT:
      return "Right";
    case KEY_SPACE:
      return "Fire";
    case KEY_ENTER:
      return "Start (Enter)";
    case KEY_ESC:
      return "Back to the title, quit (Esc)";
    case KEY_O:
      return "Volume down";
    case KEY_P:
      return "Volume up";
    case KEY_L:
      return "Language";
    default:
      // The empty name marks a key without a control, which the static_assert below turns into a
      // build error.
      return "";
  }
}

constexpr auto DESCRIPTORS = [] {
  // Two places beyond the buttons: one for the stick, and a last one left zeroed, whose null
  // description ends the list for the frontend.
  std::array<retro_input_descriptor, RETRO_PAD_MAP.size() + 2> descriptors{};
  std::size_t at = 0;
  for (const PadBinding& binding : RETRO_PAD_MAP) {
    descriptors[at++] = {0, RETRO_DEVICE_JOYPAD, 0, binding.button, controlName(binding.scanCode)};
  }
  descriptors[at] = {0, RETRO_DEVICE_ANALOG, RETRO_DEVICE_INDEX_ANALOG_LEFT,
                     RETRO_DEVICE_ID_ANALOG_X, "Move left and right"};
  return descriptors;
}();

static_assert(
    [] {
      for (const PadBinding& binding : RETRO_PAD_MAP) {
        if (*controlName(binding.scanCode) == '\0') return false;
      }
      for (const KeyRow& row : KEY_TABLE) {
        // keyOfStick can give just Left and Right, so a stick entry on another row would do
        // nothing; the build stops instead.
        if (row.stick != 0 && row.key != GameKey::LEFT && row.key != GameKey::RIGHT) return false;
      }
      return true;
    }(),
    "every control the RetroPad has is named, and the stick moves left and right");

}  // namespace

const retro_input_descriptor* const INPUT_DESCRIPTORS = DESCRIPTORS.data();

}  // namespace zarnova
