// The key map and the pass's input: every game key is read from its one
// scan code, a key going down is news for one pass, names and keys map both
// ways, and each pass starts with no keys until its rules read them.
#include <gtest/gtest.h>

#include "door/key_map.h"
#include "shell/main_loop.h"
#include "test_world.h"

namespace zarnova {
namespace {

using test::TestWorld;

TEST(KeyMap, ReadsEachGameKeyFromItsScanCodeAlone) {
  for (const KeyRow& row : KEY_TABLE) {
    HeadlessPlatform platform(1);
    platform.hold(row.scanCode, 1, 1);
    PassInput expected;
    expected.press(row.key);
    // It went down in this pass; Alt alone is no key press.
    if (row.key != GameKey::ALT) expected.press(GameKey::ANY_KEY);
    EXPECT_EQ(platform.readInput(), expected) << row.name;
  }
}

TEST(KeyMap, IgnoresKeysTheGameDoesNotRead) {
  HeadlessPlatform platform(1);
  for (int code : {2, 17, 42, 59, 72, 80, 127})
    platform.hold(code, 1, 1);
  PassInput anyKey;
  anyKey.press(GameKey::ANY_KEY);
  EXPECT_EQ(platform.readInput(), anyKey) << "only that some key went down";
}

TEST(KeyMap, AKeyGoingDownIsNewsForOnePass) {
  HeadlessPlatform platform(1);
  platform.hold(KEY_LEFT, 2, 4);
  const bool expected[] = {false, true, false, false, false};
  for (int pass = 1; pass <= 5; ++pass) {
    platform.pass = pass;
    EXPECT_EQ(platform.readInput().isHeld(GameKey::ANY_KEY), expected[pass - 1]) << pass;
  }
}

TEST(KeyMap, NamesAndKeysMapBothWays) {
  for (const KeyRow& row : KEY_TABLE) {
    ASSERT_EQ(gameKeyNamed(row.name), row.key);
    EXPECT_EQ(nameOf(row.key), row.name);
    EXPECT_EQ(scanCodeOf(row.key), row.scanCode);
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
  // The countdown and the victory screen read no keys; the title and play
  // frames read them. No pass keeps the news of a key going down.
  const Case cases[] = {{STATE_TITLE, true},
                        {STATE_COUNTDOWN, false},
                        {STATE_PLAYING, true},
                        {STATE_VICTORY, false},
                        {STATE_VICTORY_WAIT, true}};
  for (const Case& c : cases) {
    TestWorld t;
    t.w.gameState = c.state;
    t.w.pass = 41;
    t.platform.pass = 42;
    t.platform.hold(KEY_O, 42, 42);
    runPass(t.w, t.platform.readInput());
    EXPECT_EQ(t.w.pass, 42u);
    EXPECT_EQ(t.w.input.isHeld(GameKey::O), c.readsKeys) << int(c.state);
    EXPECT_FALSE(t.w.input.isHeld(GameKey::ANY_KEY)) << int(c.state);
  }
}

}  // namespace
}  // namespace zarnova
