// The key table and the maps made from it: each game key is reached from each
// of its keys on the desktop (SDL's scancodes), in the browser
// (KeyboardEvent.code) and on a pad (the standard layout's buttons the page
// is handed, and libretro's keyboard codes), and every other key and button
// reaches nothing. The cases say the keys in each platform's own words, so a
// wrong number in the table shows here.
#include "door/key_table.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "door/key_map.h"
#include "platform/sdl/sdl_gamepad.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/web/web_keys.h"

#if __has_include(<libretro-common/libretro.h>)
#include <libretro-common/libretro.h>
#define ZARNOVA_HAVE_LIBRETRO_H 1
#endif

namespace zarnova {
namespace {

// Each game key and what reaches it: main key first, then its twin.
struct KeyCase {
  GameKey key;
  std::vector<SDL_Scancode> sdl;
  std::vector<std::string_view> web;
  // The standard layout's button numbers, as the Gamepad API gives them.
  std::vector<int> padButtons;
  int stick;
};

const std::vector<KeyCase> CASES = {
    {GameKey::ESC, {SDL_SCANCODE_ESCAPE}, {"Escape"}, {8}, 0},
    {GameKey::Q, {SDL_SCANCODE_Q}, {"KeyQ"}, {}, 0},
    {GameKey::O, {SDL_SCANCODE_O}, {"KeyO"}, {4}, 0},
    {GameKey::P, {SDL_SCANCODE_P}, {"KeyP"}, {5}, 0},
    {GameKey::ENTER,
     {SDL_SCANCODE_RETURN, SDL_SCANCODE_KP_ENTER},
     {"Enter", "NumpadEnter"},
     {9},
     0},
    {GameKey::CTRL,
     {SDL_SCANCODE_LCTRL, SDL_SCANCODE_RCTRL},
     {"ControlLeft", "ControlRight"},
     {},
     0},
    {GameKey::L, {SDL_SCANCODE_L}, {"KeyL"}, {}, 0},
    {GameKey::SPACE, {SDL_SCANCODE_SPACE}, {"Space"}, {0, 2}, 0},
    {GameKey::LEFT, {SDL_SCANCODE_LEFT, SDL_SCANCODE_KP_4}, {"ArrowLeft", "Numpad4"}, {14}, -1},
    {GameKey::RIGHT, {SDL_SCANCODE_RIGHT, SDL_SCANCODE_KP_6}, {"ArrowRight", "Numpad6"}, {15}, +1},
    {GameKey::ALT, {SDL_SCANCODE_LALT, SDL_SCANCODE_RALT}, {"AltLeft", "AltRight"}, {}, 0},
};

// What the game reads when only that set-1 code is held.
PassInput readWith(int scanCode) {
  return passInputOf([scanCode](int code) { return code != 0 && code == scanCode; }, false);
}

PassInput only(GameKey key) {
  PassInput input;
  input.press(key);
  return input;
}

const KeyCase* caseOfSdl(SDL_Scancode key) {
  for (const KeyCase& c : CASES) {
    if (std::find(c.sdl.begin(), c.sdl.end(), key) != c.sdl.end()) return &c;
  }
  return nullptr;
}

TEST(KeyTable, EachGameKeyIsReachedFromEachOfItsKeysOnEveryPlatform) {
  ASSERT_EQ(CASES.size(), KEY_TABLE.size());
  for (const KeyCase& c : CASES) {
    const std::string_view name = nameOf(c.key);
    for (std::size_t i = 0; i < c.sdl.size(); ++i) {
      EXPECT_EQ(readWith(scanCodeOfSdl(c.sdl[i])), only(c.key))
          << name << " from SDL's " << SDL_GetScancodeName(c.sdl[i]);
    }
    const SdlKeys sdl = sdlKeysOf(scanCodeOf(c.key));
    EXPECT_EQ(sdl.main, c.sdl[0]) << name;
    EXPECT_EQ(sdl.twin, c.sdl.size() > 1 ? c.sdl[1] : SDL_SCANCODE_UNKNOWN) << name;
    for (std::size_t i = 0; i < c.web.size(); ++i) {
      const WebKey web = webKeyOf(c.web[i]);
      EXPECT_EQ(readWith(web.scanCode), only(c.key)) << name << " from " << c.web[i];
      EXPECT_EQ(web.slot, i == 0 ? KeySlot::MAIN : KeySlot::TWIN) << c.web[i];
    }
  }
}

TEST(KeyTable, KeysOutsideTheTableReachNothing) {
  for (int key = 0; key < SDL_NUM_SCANCODES; ++key) {
    const auto code = static_cast<SDL_Scancode>(key);
    if (caseOfSdl(code) != nullptr) continue;
    EXPECT_EQ(scanCodeOfSdl(code), 0)
        << "SDL's " << SDL_GetScancodeName(code) << " (" << key << ")";
  }
  for (int code = 0; code < KEY_CODE_COUNT; ++code) {
    if (rowWithCode(code) != nullptr) continue;
    const SdlKeys sdl = sdlKeysOf(code);
    EXPECT_EQ(sdl.main, SDL_SCANCODE_UNKNOWN) << code;
    EXPECT_EQ(sdl.twin, SDL_SCANCODE_UNKNOWN) << code;
    EXPECT_EQ(readWith(code), PassInput{}) << code;
  }
  // Keys beside the game's, the other keypad and arrow keys, the Pause key,
  // and names that are near misses.
  for (std::string_view code :
       {"ArrowUp",  "ArrowDown", "Numpad8",   "Numpad2", "Numpad5",   "NumpadDecimal",
        "KeyA",     "KeyW",      "KeyI",      "KeyK",    "ShiftLeft", "ShiftRight",
        "MetaLeft", "Tab",       "Backspace", "Digit1",  "F1",        "Pause",
        "Home",     "",          "keyq",      "Key Q",   "Enter ",    "Numpad"}) {
    EXPECT_EQ(webKeyOf(code).scanCode, 0) << '"' << code << '"';
  }
  EXPECT_TRUE(isPauseKey(SDL_SCANCODE_PAUSE));
  EXPECT_EQ(scanCodeOfSdl(SDL_SCANCODE_PAUSE), 0) << "Pause is no key of the game's";
}

// What the page is handed: each key's main name, the buttons and the stick
// push that hold it, the pause button and the dead zone. The page reads the
// pad by these alone, so its map is the desktop's.
TEST(KeyTable, ThePageIsHandedTheKeysAndThePadMap) {
  const nlohmann::json table = nlohmann::json::parse(pageKeyTable());
  ASSERT_EQ(table["keys"].size(), CASES.size());
  std::vector<int> buttonsUsed;
  for (std::size_t i = 0; i < CASES.size(); ++i) {
    const KeyCase& c = CASES[i];
    const nlohmann::json& key = table["keys"][i];
    EXPECT_EQ(key["code"], std::string(c.web[0])) << nameOf(c.key);
    EXPECT_EQ(key["buttons"].get<std::vector<int>>(), c.padButtons) << nameOf(c.key);
    EXPECT_EQ(key["stick"], c.stick) << nameOf(c.key);
    buttonsUsed.insert(buttonsUsed.end(), c.padButtons.begin(), c.padButtons.end());
  }
  std::sort(buttonsUsed.begin(), buttonsUsed.end());
  EXPECT_EQ(std::adjacent_find(buttonsUsed.begin(), buttonsUsed.end()), buttonsUsed.end())
      << "a button holds two keys";
  EXPECT_EQ(table["pauseButton"], 16) << "the middle button (Home, Guide, PS)";
  EXPECT_EQ(table["stickDeadZonePercent"], 50);
  // The desktop's pad reads the same buttons: the standard layout's by SDL's names.
  EXPECT_EQ(sdlButtonOf(PadButton::SOUTH), SDL_CONTROLLER_BUTTON_A);
  EXPECT_EQ(sdlButtonOf(PadButton::WEST), SDL_CONTROLLER_BUTTON_X);
  EXPECT_EQ(sdlButtonOf(PadButton::BACK), SDL_CONTROLLER_BUTTON_BACK);
  EXPECT_EQ(sdlButtonOf(PadButton::START), SDL_CONTROLLER_BUTTON_START);
  EXPECT_EQ(sdlButtonOf(PadButton::DPAD_LEFT), SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  EXPECT_EQ(sdlButtonOf(PadButton::DPAD_RIGHT), SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  EXPECT_EQ(CONTROLLER_PAUSE_BUTTON, SDL_CONTROLLER_BUTTON_GUIDE);
  EXPECT_EQ(AXIS_DEAD_ZONE, 16384) << "half of SDL's axis";
}

TEST(KeyTable, LibretroKeyboardCodesAreRetroks) {
#ifdef ZARNOVA_HAVE_LIBRETRO_H
  struct RetroCase {
    GameKey key;
    int main;
    int twin;
  };
  const RetroCase cases[] = {
      {GameKey::ESC, RETROK_ESCAPE, 0},
      {GameKey::Q, RETROK_q, 0},
      {GameKey::O, RETROK_o, 0},
      {GameKey::P, RETROK_p, 0},
      {GameKey::ENTER, RETROK_RETURN, RETROK_KP_ENTER},
      {GameKey::CTRL, RETROK_LCTRL, RETROK_RCTRL},
      {GameKey::L, RETROK_l, 0},
      {GameKey::SPACE, RETROK_SPACE, 0},
      {GameKey::LEFT, RETROK_LEFT, RETROK_KP4},
      {GameKey::RIGHT, RETROK_RIGHT, RETROK_KP6},
      {GameKey::ALT, RETROK_LALT, RETROK_RALT},
  };
  for (const RetroCase& c : cases) {
    EXPECT_EQ(rowOf(c.key).main.retro, c.main) << nameOf(c.key);
    EXPECT_EQ(rowOf(c.key).twin.retro, c.twin) << nameOf(c.key);
  }
  EXPECT_EQ(PAUSE_KEY.retro, RETROK_PAUSE);
#else
  GTEST_SKIP() << "no libretro.h on this machine";
#endif
}

}  // namespace
}  // namespace zarnova
