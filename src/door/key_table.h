// The game's keys, each said once. For every key the game reads: its name in
// key scripts, its PC set-1 code (how the rules and key scripts know it), the
// physical keys behind it as each platform names a key's place on the
// keyboard, and the pad buttons and stick push that hold it. The desktop's
// keyboard and pad maps (platform/sdl/sdl_keys.cpp, sdl_gamepad.cpp) and the
// page's (platform/web/web_keys.cpp, which hands page.js its part) are all
// made from this table; no platform lists a key of its own.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "state/pass_input.h"

namespace zarnova {

// A pad's buttons by the standard layout, in its order: the browser's
// Gamepad API numbers them so, and SDL's game controller and libretro's
// RetroPad name the same buttons.
enum class PadButton : std::uint8_t {
  SOUTH,  // A on an Xbox pad, cross on a PlayStation one
  EAST,
  WEST,
  NORTH,
  LEFT_SHOULDER,
  RIGHT_SHOULDER,
  LEFT_TRIGGER,
  RIGHT_TRIGGER,
  BACK,  // Back, Select, Share
  START,
  LEFT_STICK,  // the sticks pressed in
  RIGHT_STICK,
  DPAD_UP,
  DPAD_DOWN,
  DPAD_LEFT,
  DPAD_RIGHT,
  HOME,  // the middle button: Guide, PS
};
constexpr int PAD_BUTTON_COUNT = 17;

// A set of pad buttons, one bit per PadButton.
using PadButtons = std::uint32_t;

constexpr PadButtons padBit(PadButton button) {
  return PadButtons{1} << static_cast<unsigned>(button);
}

// One key of the keyboard, as each platform names its place.
struct KeyPlace {
  // Its USB keyboard usage number, which is also SDL's scancode; 0: no key.
  int usb = 0;
  // The browser's KeyboardEvent.code.
  std::string_view web;
  // libretro's keyboard code (RETROK_...).
  int retro = 0;
};

struct KeyRow {
  GameKey key;
  // Its name in key scripts and the demo tools.
  std::string_view name;
  // Its PC set-1 scan code.
  int scanCode;
  // The key itself and, for codes that two keys share (the arrows and the
  // keypad, left and right Ctrl and Alt, both Enters), the other one.
  KeyPlace main;
  KeyPlace twin;
  // The pad buttons that hold it.
  PadButtons pad = 0;
  // -1 or +1: the left stick pushed that way across, beyond the dead zone,
  // holds it.
  int stick = 0;
};

// In GameKey order.
// clang-format off
constexpr std::array<KeyRow, NAMED_KEY_COUNT> KEY_TABLE = {{
    {GameKey::ESC, "esc", 1, {41, "Escape", 27}, {}, padBit(PadButton::BACK)},
    {GameKey::Q, "q", 16, {20, "KeyQ", 113}, {}},
    {GameKey::O, "o", 24, {18, "KeyO", 111}, {}, padBit(PadButton::LEFT_SHOULDER)},  // volume down
    {GameKey::P, "p", 25, {19, "KeyP", 112}, {}, padBit(PadButton::RIGHT_SHOULDER)},  // volume up
    {GameKey::ENTER, "enter", 28, {40, "Enter", 13}, {88, "NumpadEnter", 271},
     padBit(PadButton::START)},
    {GameKey::CTRL, "ctrl", 29, {224, "ControlLeft", 306}, {228, "ControlRight", 305}},
    {GameKey::L, "l", 38, {15, "KeyL", 108}, {}},
    {GameKey::SPACE, "space", 57, {44, "Space", 32}, {},
     padBit(PadButton::SOUTH) | padBit(PadButton::WEST)},  // fire
    {GameKey::LEFT, "left", 75, {80, "ArrowLeft", 276}, {92, "Numpad4", 260},
     padBit(PadButton::DPAD_LEFT), -1},
    {GameKey::RIGHT, "right", 77, {79, "ArrowRight", 275}, {94, "Numpad6", 262},
     padBit(PadButton::DPAD_RIGHT), +1},
    // Read only to tell Alt+Enter (full screen) from Enter.
    {GameKey::ALT, "alt", 56, {226, "AltLeft", 308}, {230, "AltRight", 307}},
}};
// clang-format on

// The Pause key, no key of the game's: it asks for a pause (and, like any
// key, ends one).
constexpr KeyPlace PAUSE_KEY = {72, "Pause", 19};
// The pad button that asks for a pause; like any button it also ends one.
constexpr PadButton PAD_PAUSE_BUTTON = PadButton::HOME;
// The left stick reads as Left or Right only when pushed beyond half its
// travel (this share of it, in hundredths), so a stick at rest, or one that
// drifts a little off centre, never moves the cannon.
constexpr int STICK_DEAD_ZONE_PERCENT = 50;

// Set-1 codes are below this.
constexpr int KEY_CODE_COUNT = 128;

constexpr const KeyRow& rowOf(GameKey key) {
  return KEY_TABLE[static_cast<std::size_t>(key)];
}

// The row of a set-1 code, or nullptr for a code the game does not read.
constexpr const KeyRow* rowWithCode(int scanCode) {
  for (const KeyRow& row : KEY_TABLE) {
    if (row.scanCode == scanCode) return &row;
  }
  return nullptr;
}

static_assert(
    [] {
      for (std::size_t i = 0; i < KEY_TABLE.size(); ++i) {
        const KeyRow& row = KEY_TABLE[i];
        if (static_cast<std::size_t>(row.key) != i) return false;
        if (row.scanCode <= 0 || row.scanCode >= KEY_CODE_COUNT) return false;
        if (rowWithCode(row.scanCode) != &row) return false;
        if (row.pad >= (PadButtons{1} << PAD_BUTTON_COUNT)) return false;
      }
      return true;
    }(),
    "KEY_TABLE lists each key once, in GameKey order, by a set-1 code of its own");

}  // namespace zarnova
