// Game pads against SDL's own game controller layer, with pads that exist only
// in this process (SDL's virtual joysticks): which button reads as which of
// the game's keys, the stick's dead zone, pads plugged in and pulled out, and
// several pads at once.
#include "platform/sdl/sdl_gamepad.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "door/key_map.h"

namespace zarnova {
namespace {

// A pad plugged into SDL as a game controller: SDL maps a virtual game
// controller's button i to SDL_GameControllerButton i and its axis i to
// SDL_GameControllerAxis i.
class VirtualPad {
 public:
  VirtualPad() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "test pad";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    if (index >= 0) joystick_ = SDL_JoystickOpen(index);
  }
  ~VirtualPad() { pullOut(); }
  VirtualPad(const VirtualPad&) = delete;
  VirtualPad& operator=(const VirtualPad&) = delete;

  bool plugged() const { return joystick_ != nullptr; }
  void set(SDL_GameControllerButton button, bool down) {
    SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0);
  }
  void setAxis(SDL_GameControllerAxis axis, Sint16 value) {
    SDL_JoystickSetVirtualAxis(joystick_, axis, value);
  }
  void pullOut() {
    if (joystick_ == nullptr) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
    SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
      if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    }
  }

 private:
  SDL_Joystick* joystick_ = nullptr;
};

class GamepadsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Pads answer even without a focused window (no window exists here).
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
  }
  void TearDown() override { SDL_QuitSubSystem(SDL_INIT_JOYSTICK); }

  // Lets SDL read the pads and hands every event to them, as the platform
  // does; true when one was a button press.
  bool pump() {
    SDL_PumpEvents();
    bool pressed = false;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
      pressed = pads.handle(event) || pressed;
    }
    return pressed;
  }

  // The game's keys that read as held, by name ("left space").
  std::string heldKeys() const {
    std::string names;
    for (const KeyRow& row : KEY_TABLE) {
      if (!pads.isHeld(row.scanCode)) continue;
      if (!names.empty()) names += ' ';
      names += row.name;
    }
    return names;
  }

  Gamepads pads;
};

TEST_F(GamepadsTest, EachButtonReadsAsItsKeyAndAnyPressEndsAWait) {
  struct Case {
    SDL_GameControllerButton button;
    const char* keys;
  };
  const std::vector<Case> cases = {
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "left"},
      {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "right"},
      {SDL_CONTROLLER_BUTTON_A, "space"},  // south
      {SDL_CONTROLLER_BUTTON_X, "space"},  // west
      {SDL_CONTROLLER_BUTTON_START, "enter"},
      {SDL_CONTROLLER_BUTTON_BACK, "esc"},
      {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "o"},
      {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "p"},
      {SDL_CONTROLLER_BUTTON_B, ""},
      {SDL_CONTROLLER_BUTTON_Y, ""},
      {SDL_CONTROLLER_BUTTON_GUIDE, ""},
      {SDL_CONTROLLER_BUTTON_LEFTSTICK, ""},
      {SDL_CONTROLLER_BUTTON_RIGHTSTICK, ""},
      {SDL_CONTROLLER_BUTTON_DPAD_UP, ""},
      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, ""},
      {SDL_CONTROLLER_BUTTON_MISC1, ""},
  };
  pads.start();
  VirtualPad pad;
  ASSERT_TRUE(pad.plugged()) << SDL_GetError();
  pump();
  ASSERT_EQ(pads.count(), 1);
  for (const Case& c : cases) {
    const char* name = SDL_GameControllerGetStringForButton(c.button);
    pad.set(c.button, true);
    EXPECT_TRUE(pump()) << name << " pressed does not end a wait";
    EXPECT_EQ(heldKeys(), c.keys) << name << " held";
    pad.set(c.button, false);
    EXPECT_FALSE(pump()) << name << " let go ends a wait";
    EXPECT_EQ(heldKeys(), "") << name << " let go";
  }
}

TEST_F(GamepadsTest, TheLeftStickMovesOnlyBeyondHalfItsTravel) {
  struct Case {
    Sint16 across;
    const char* keys;
  };
  const std::vector<Case> cases = {
      {0, ""},
      {-AXIS_DEAD_ZONE, ""},
      {AXIS_DEAD_ZONE, ""},
      {-12000, ""},
      {-AXIS_DEAD_ZONE - 1, "left"},
      {AXIS_DEAD_ZONE + 1, "right"},
      {-32768, "left"},
      {32767, "right"},
  };
  pads.start();
  VirtualPad pad;
  ASSERT_TRUE(pad.plugged()) << SDL_GetError();
  pump();
  for (const Case& c : cases) {
    pad.setAxis(SDL_CONTROLLER_AXIS_LEFTX, c.across);
    EXPECT_FALSE(pump()) << "the stick at " << c.across << " ends a wait";
    EXPECT_EQ(heldKeys(), c.keys) << "the stick at " << c.across;
  }
  pad.setAxis(SDL_CONTROLLER_AXIS_LEFTX, 0);
  // The other stick, the stick's other axis and the triggers do nothing.
  for (auto axis :
       {SDL_CONTROLLER_AXIS_LEFTY, SDL_CONTROLLER_AXIS_RIGHTX, SDL_CONTROLLER_AXIS_RIGHTY,
        SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_CONTROLLER_AXIS_TRIGGERRIGHT}) {
    pad.setAxis(axis, -32768);
    pump();
    EXPECT_EQ(heldKeys(), "") << SDL_GameControllerGetStringForAxis(axis) << " at -32768";
    pad.setAxis(axis, 32767);
    pump();
    EXPECT_EQ(heldKeys(), "") << SDL_GameControllerGetStringForAxis(axis) << " at 32767";
    pad.setAxis(axis, 0);
  }
}

TEST_F(GamepadsTest, APadPulledOutLeavesNothingHeld) {
  pads.start();
  VirtualPad pad;
  ASSERT_TRUE(pad.plugged()) << SDL_GetError();
  pump();
  pad.set(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
  pad.set(SDL_CONTROLLER_BUTTON_A, true);
  pad.setAxis(SDL_CONTROLLER_AXIS_LEFTX, -32768);
  pump();
  ASSERT_EQ(heldKeys(), "space left right");
  pad.pullOut();
  pump();
  EXPECT_EQ(pads.count(), 0);
  EXPECT_EQ(heldKeys(), "");
}

TEST_F(GamepadsTest, SeveralPadsMergeAndOnePulledOutLeavesTheOthers) {
  pads.start();
  VirtualPad first;
  VirtualPad second;
  ASSERT_TRUE(first.plugged() && second.plugged()) << SDL_GetError();
  pump();
  ASSERT_EQ(pads.count(), 2);
  first.set(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
  second.set(SDL_CONTROLLER_BUTTON_X, true);
  second.set(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
  pump();
  EXPECT_EQ(heldKeys(), "space left");
  second.set(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
  pump();
  EXPECT_EQ(heldKeys(), "space left") << "Left let go on one pad, still held on the other";
  first.pullOut();
  pump();
  EXPECT_EQ(pads.count(), 1);
  EXPECT_EQ(heldKeys(), "space");
  second.set(SDL_CONTROLLER_BUTTON_START, true);
  EXPECT_TRUE(pump());
  EXPECT_EQ(heldKeys(), "enter space");
}

TEST_F(GamepadsTest, PadsPluggedInBeforeTheStartAreFoundWithTheirHeldButtons) {
  VirtualPad pad;
  ASSERT_TRUE(pad.plugged()) << SDL_GetError();
  // Pressed before the game opened the pad: no event of the game's will say so.
  pad.set(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
  SDL_JoystickUpdate();
  pads.start();
  pump();
  EXPECT_EQ(pads.count(), 1);
  EXPECT_EQ(heldKeys(), "right");
}

TEST_F(GamepadsTest, ReleasingAllForgetsHeldButtonsUntilPressedAgain) {
  pads.start();
  VirtualPad pad;
  ASSERT_TRUE(pad.plugged()) << SDL_GetError();
  pump();
  pad.set(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
  pad.set(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true);
  pad.setAxis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
  pump();
  ASSERT_EQ(heldKeys(), "p left right");
  pads.releaseAll();
  pump();
  EXPECT_EQ(heldKeys(), "") << "still held on the pad, but forgotten";
  pad.set(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
  pump();
  pad.set(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
  pump();
  EXPECT_EQ(heldKeys(), "left");
}

}  // namespace
}  // namespace zarnova
