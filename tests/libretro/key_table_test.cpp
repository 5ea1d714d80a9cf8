// The core and the desktop read the one key table alike: every key of the
// keyboard, every pad button of the standard layout and the stick reach the
// same game key through the core's input as through the desktop's SDL
// keyboard map and its game pads (a pad that exists only in this process,
// one of SDL's virtual joysticks). The one difference is the core's own:
// the RetroPad's north button is the language key.
#include "door/key_table.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <bitset>
#include <string>
#include <vector>

#include "platform/libretro/core_input.h"
#include "platform/sdl/sdl_gamepad.h"
#include "platform/sdl/sdl_keys.h"

namespace zarnova {
namespace {

// The game's keys held, by name ("left space").
std::string namesOf(PassInput input) {
  std::string names;
  for (const KeyRow& row : KEY_TABLE) {
    if (!input.isHeld(row.key)) continue;
    if (!names.empty()) names += ' ';
    names += row.name;
  }
  return names;
}

std::string namesOfHeld(const Gamepads& pads) {
  PassInput input;
  for (const KeyRow& row : KEY_TABLE) {
    if (pads.isHeld(row.scanCode)) input.press(row.key);
  }
  return namesOf(input);
}

// What the core's input makes of one pass with these keys and this pad.
std::string coreReads(unsigned retroKey, std::uint16_t buttons, std::int16_t stick) {
  CoreInput input;
  std::bitset<RETROK_LAST> keys;
  if (retroKey != 0) keys.set(retroKey);
  std::array<PadState, PAD_PORTS> pads{};
  pads[1] = {buttons, stick};
  return namesOf(input.passInput(keys, pads));
}

TEST(CoreKeyTable, EveryKeyReadsAsOnTheDesktopsKeyboard) {
  struct Key {
    int usb;
    int retro;
  };
  std::vector<Key> keys;
  for (const KeyRow& row : KEY_TABLE) {
    for (const KeyPlace* place : {&row.main, &row.twin}) {
      if (place->usb != 0 || place->retro != 0) keys.push_back({place->usb, place->retro});
    }
  }
  // Keys the game does not read: the Pause key, A, the right Shift.
  keys.push_back({PAUSE_KEY.usb, PAUSE_KEY.retro});
  keys.push_back({SDL_SCANCODE_A, RETROK_a});
  keys.push_back({SDL_SCANCODE_RSHIFT, RETROK_RSHIFT});
  for (const Key& key : keys) {
    PassInput desktop;
    const KeyRow* row = rowWithCode(scanCodeOfSdl(static_cast<SDL_Scancode>(key.usb)));
    if (row != nullptr) desktop.press(row->key);
    EXPECT_EQ(coreReads(static_cast<unsigned>(key.retro), 0, 0), namesOf(desktop))
        << "the key of USB usage " << key.usb << ", RETROK " << key.retro;
  }
}

// A virtual pad plugged into SDL as a game controller: its button i is
// SDL_GameControllerButton i, its axis i SDL_GameControllerAxis i.
class CorePadTable : public ::testing::Test {
 protected:
  void SetUp() override {
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
    pads_.start();
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "test pad";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    joystick_ = SDL_JoystickOpen(index);
    ASSERT_NE(joystick_, nullptr) << SDL_GetError();
    pump();
    ASSERT_EQ(pads_.count(), 1);
  }
  void TearDown() override {
    if (joystick_ != nullptr) SDL_JoystickClose(joystick_);
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
  }

  void pump() {
    SDL_PumpEvents();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0)
      pads_.handle(event);
  }

  // What the desktop's pads read with that button held (or, for the
  // triggers, which are axes to SDL, that axis pulled all the way).
  std::string desktopReads(SDL_GameControllerButton button, SDL_GameControllerAxis trigger) {
    const auto hold = [&](bool down) {
      if (trigger != SDL_CONTROLLER_AXIS_INVALID) {
        SDL_JoystickSetVirtualAxis(joystick_, trigger, down ? 32767 : 0);
      } else {
        SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0);
      }
      pump();
    };
    hold(true);
    const std::string names = namesOfHeld(pads_);
    hold(false);
    return names;
  }

  std::string desktopReadsStick(Sint16 across) {
    SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX, across);
    pump();
    const std::string names = namesOfHeld(pads_);
    SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX, 0);
    pump();
    return names;
  }

  Gamepads pads_;
  SDL_Joystick* joystick_ = nullptr;
};

// Each button of the standard layout, by SDL's name and by the RetroPad's
// (a SNES pad's: B south, A east, Y west, X north).
TEST_F(CorePadTable, EveryButtonReadsAsOnTheDesktopsPadButTheLanguageButton) {
  struct Case {
    SDL_GameControllerButton sdl;
    SDL_GameControllerAxis sdlTrigger;
    unsigned retro;
  };
  constexpr SDL_GameControllerAxis NO_AXIS = SDL_CONTROLLER_AXIS_INVALID;
  const Case cases[] = {
      {SDL_CONTROLLER_BUTTON_A, NO_AXIS, RETRO_DEVICE_ID_JOYPAD_B},
      {SDL_CONTROLLER_BUTTON_B, NO_AXIS, RETRO_DEVICE_ID_JOYPAD_A},
      {SDL_CONTROLLER_BUTTON_X, NO_AXIS, RETRO_DEVICE_ID_JOYPAD_Y},
      {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, NO_AXIS, RETRO_DEVICE_ID_JOYPAD_L},
      {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, NO_AXIS, RETRO_DEVICE_ID_JOYPAD_R},
      {SDL_CONTROLLER_BUTTON_INVALID, SDL_CONTROLLER_AXIS_TRIGGERLEFT, RETRO_DEVICE_ID_JOYPAD_L2},
      {SDL_CONTROLLER_BUTTON_INVALID, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, RETRO_DEVICE_ID_JOYPAD_R2},
      {SDL_CONTROLLER_BUTTON_BACK, NO_AXIS, RETRO_DEVICE_ID_JOYPAD_SELECT},
      {SDL_CONTROLLER_BUTTON_START, NO_AXIS, RETRO_DEVICE_ID_JOYPAD_START},
      {SDL_CONTROLLER_BUTTON_LEFTSTICK, NO_AXIS, RETRO_DEVICE_ID_JOYPAD_L3},
      {SDL_CONTROLLER_BUTTON_RIGHTSTICK, NO_AXIS, RETRO_DEVICE_ID_JOYPAD_R3},
      {SDL_CONTROLLER_BUTTON_DPAD_UP, NO_AXIS, RETRO_DEVICE_ID_JOYPAD_UP},
      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, NO_AXIS, RETRO_DEVICE_ID_JOYPAD_DOWN},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, NO_AXIS, RETRO_DEVICE_ID_JOYPAD_LEFT},
      {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, NO_AXIS, RETRO_DEVICE_ID_JOYPAD_RIGHT},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(coreReads(0, static_cast<std::uint16_t>(1u << c.retro), 0),
              desktopReads(c.sdl, c.sdlTrigger))
        << "RetroPad " << c.retro << ", SDL button " << c.sdl << " or axis " << c.sdlTrigger;
  }
  // The north button: the core's language key, which the desktop leaves out.
  ASSERT_EQ(retroButtonOf(LANGUAGE_BUTTON), unsigned{RETRO_DEVICE_ID_JOYPAD_X});
  EXPECT_EQ(desktopReads(SDL_CONTROLLER_BUTTON_Y, NO_AXIS), "");
  EXPECT_EQ(coreReads(0, 1u << RETRO_DEVICE_ID_JOYPAD_X, 0), "l");
  // The middle button is the desktop's pause, no key; the RetroPad has none.
  EXPECT_EQ(desktopReads(SDL_CONTROLLER_BUTTON_GUIDE, NO_AXIS), "");
  EXPECT_EQ(retroButtonOf(PadButton::HOME), NO_RETRO_BUTTON);
}

TEST_F(CorePadTable, TheStickMovesBeyondTheSameDeadZone) {
  for (int across : {-32768, -AXIS_DEAD_ZONE - 1, -AXIS_DEAD_ZONE, -1, 0, 1, AXIS_DEAD_ZONE,
                     AXIS_DEAD_ZONE + 1, 32767}) {
    const auto value = static_cast<std::int16_t>(across);
    EXPECT_EQ(coreReads(0, 0, value), desktopReadsStick(value)) << "the stick at " << across;
  }
}

}  // namespace
}  // namespace zarnova
