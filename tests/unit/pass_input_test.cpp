// The key map and the pass's input: every game key is read from its one
// scan code, names and keys map both ways, and each pass starts with no keys
// until its rules read them.
#include <gtest/gtest.h>

#include "platform/key_map.h"
#include "shell/main_loop.h"
#include "test_world.h"

namespace zarnova {
namespace {

using test::TestWorld;

TEST(KeyMap, ReadsEachGameKeyFromItsScanCodeAlone) {
  for (const KeyBinding& binding : KEY_MAP) {
    ScriptedPlatform platform(1);
    platform.hold(binding.scanCode, 1, 1);
    PassInput expected;
    expected.press(binding.key);
    EXPECT_EQ(readPassInput(platform), expected) << binding.name;
  }
}

TEST(KeyMap, IgnoresKeysTheGameDoesNotRead) {
  ScriptedPlatform platform(1);
  for (int code : {2, 17, 42, 59, 72, 80, 127})
    platform.hold(code, 1, 1);
  EXPECT_EQ(readPassInput(platform), PassInput{});
}

TEST(KeyMap, NamesAndKeysMapBothWays) {
  for (const KeyBinding& binding : KEY_MAP) {
    ASSERT_EQ(gameKeyNamed(binding.name), binding.key);
    EXPECT_EQ(nameOf(binding.key), binding.name);
    EXPECT_EQ(scanCodeOf(binding.key), binding.scanCode);
  }
  EXPECT_FALSE(gameKeyNamed("shift"));
  EXPECT_FALSE(gameKeyNamed("ESC"));
  EXPECT_FALSE(gameKeyNamed(""));
  EXPECT_EQ(keyNameList(), "esc q o p enter ctrl l space left right alt");
}

TEST(PassInput, PressAndReleaseTouchOnlyTheirKey) {
  PassInput input;
  input.press(GameKey::LEFT);
  input.press(GameKey::ALT);
  EXPECT_TRUE(input.isHeld(GameKey::LEFT));
  EXPECT_TRUE(input.isHeld(GameKey::ALT));
  EXPECT_FALSE(input.isHeld(GameKey::RIGHT));
  input.release(GameKey::LEFT);
  EXPECT_EQ(input.held, PassInput::bit(GameKey::ALT));
}

TEST(PassInput, TheWorldCountsPassesAndReadsKeysOncePerPass) {
  struct Case {
    std::uint8_t state;
    bool readsKeys;
  };
  // The countdown reads no keys; the title and play frames read them.
  const Case cases[] = {{STATE_TITLE, true}, {STATE_COUNTDOWN, false}, {STATE_PLAYING, true}};
  for (const Case& c : cases) {
    TestWorld t;
    t.w.gameState = c.state;
    t.w.pass = 41;
    t.platform.pass = 42;
    t.platform.hold(KEY_O, 42, 42);
    runPass(t.w);
    EXPECT_EQ(t.w.pass, 42u);
    EXPECT_EQ(t.w.input.isHeld(GameKey::O), c.readsKeys) << int(c.state);
  }
}

}  // namespace
}  // namespace zarnova
