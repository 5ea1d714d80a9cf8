// The pause: no pass runs while it lasts, so a game paused plays on exactly
// as one that was not; only the countdown and play pause; the frame shown
// carries the pause line in the game's language, the sound holds and goes
// on; and the press that ends a pause does nothing else.
#include "shell/pause.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "demo/state_hash.h"
#include "door/keys.h"
#include "gfx/font.h"
#include "platform/sdl/pause_keys.h"
#include "shell/main_loop.h"
#include "shell/startup.h"
#include "test_world.h"

namespace zarnova {
namespace {

using test::TestWorld;

// Reads the characters drawn at one row of cells in a colour, as the font
// draws them; a cell that matches no glyph reads as '?'.
std::string readText(const std::vector<Color>& pixels, int left, int top, int cells, Color color) {
  std::string text;
  for (int cell = 0; cell < cells; ++cell) {
    Glyph seen{};
    for (int row = 0; row < FONT_CELL; ++row) {
      for (int column = 0; column < FONT_CELL; ++column) {
        const int x = left + cell * FONT_CELL + column;
        const auto at = static_cast<std::size_t>((top + row) * SCREEN_WIDTH + x);
        if (pixels[at] == color) seen[static_cast<std::size_t>(row)] |= 0x80u >> column;
      }
    }
    char found = '?';
    for (char c = FONT_FIRST_CHAR; c <= FONT_LAST_CHAR; ++c) {
      if (glyphFor(c) == seen) {
        found = c;
        break;
      }
    }
    text += found;
  }
  return text;
}

// Where the pause line stands: centred, in the middle of the screen.
std::string readPauseLine(const std::vector<Color>& pixels, std::size_t length) {
  const int width = FONT_CELL * static_cast<int>(length);
  return readText(pixels, (SCREEN_WIDTH - width) / 2, SCREEN_HEIGHT / 2 - FONT_CELL / 2,
                  static_cast<int>(length), COLOR_WHITE);
}

// Runs the main loop over the test world from pass 1 to lastPass, the key
// script going on pass by pass; returns each pass's hash and input.
struct PassSeen {
  std::uint64_t hash;
  PassInput input;
};

std::vector<PassSeen> runLoop(TestWorld& t, int lastPass) {
  std::vector<PassSeen> seen;
  t.platform.pass = 1;
  runMainLoop(t.w, [&](World& world, PassInput input) {
    seen.push_back({hashWorld(world), input});
    t.platform.pass = static_cast<int>(world.pass) + 1;
    if (static_cast<int>(world.pass) >= lastPass) world.gameState = STATE_QUIT;
  });
  return seen;
}

// A whole game from the title: Enter at pass 1, the countdown, then play
// with the cannon moving and firing.
void scriptGame(TestWorld& t) {
  ASSERT_TRUE(startUp(t.w));
  t.platform.hold(KEY_ENTER, 1, 1);
  t.platform.hold(KEY_RIGHT, 420, 470);
  t.platform.hold(KEY_SPACE, 430, 500);
  t.platform.hold(KEY_LEFT, 520, 560);
}

TEST(Pause, NoPassRunsWhilePausedSoThePlayGoesOnAsUnpaused) {
  constexpr int PASSES = 600;
  TestWorld plain;
  scriptGame(plain);
  const std::vector<PassSeen> unpaused = runLoop(plain, PASSES);

  TestWorld paused;
  scriptGame(paused);
  // In the countdown, and twice in play, where no key is held.
  for (int pass : {50, 410, 510})
    paused.platform.pauseBefore(pass);
  const std::vector<PassSeen> seen = runLoop(paused, PASSES);

  EXPECT_EQ(paused.platform.pausesWaited, 3);
  ASSERT_EQ(seen.size(), unpaused.size());
  for (std::size_t i = 0; i < seen.size(); ++i) {
    ASSERT_EQ(seen[i].hash, unpaused[i].hash) << "pass " << i + 1;
    ASSERT_EQ(seen[i].input, unpaused[i].input) << "pass " << i + 1;
  }
}

TEST(Pause, OnlyTheCountdownAndPlayPause) {
  const std::pair<std::uint8_t, int> cases[] = {
      {STATE_TITLE, 0},   {STATE_COUNTDOWN, 1},    {STATE_PLAYING, 1},
      {STATE_VICTORY, 0}, {STATE_VICTORY_WAIT, 0},
  };
  for (const auto& [state, pauses] : cases) {
    TestWorld t;
    t.w.gameState = state;
    t.platform.pauseBefore(1);
    runLoop(t, 1);
    EXPECT_EQ(t.platform.pausesWaited, pauses) << "state " << int{state};
    EXPECT_EQ(t.w.pass, 1u) << "state " << int{state};
  }
}

TEST(Pause, ShowsTheLastFrameWithItsLineAndHoldsTheSound) {
  for (const std::uint8_t english : {0, 1}) {
    TestWorld t;
    t.w.english = english;
    t.platform.pauseBefore(3);
    std::vector<Color> lastPlayed;
    t.platform.whilePaused = [&] {
      const std::string_view line = pauseLine(english != 0);
      EXPECT_EQ(readPauseLine(t.platform.lastFrame, line.size()), line);
      // The rest of the frame is the last one played, and the World's own
      // screen is left as the pass drew it.
      int differing = 0;
      for (std::size_t i = 0; i < lastPlayed.size(); ++i)
        differing += t.platform.lastFrame[i] != lastPlayed[i];
      EXPECT_GT(differing, 0);
      EXPECT_LT(differing, SCREEN_WIDTH * FONT_CELL * 2);
      EXPECT_EQ(t.w.screen.pixels, lastPlayed);
      ASSERT_FALSE(t.sound.calls.empty());
      EXPECT_EQ(t.sound.calls.back(), "pause");
    };
    t.w.screen.pixels.assign(t.w.screen.pixels.size(), COLOR_GREY);
    runMainLoop(t.w, [&](World& world, PassInput) {
      t.platform.pass = static_cast<int>(world.pass) + 1;
      lastPlayed = world.screen.pixels;
      if (world.pass == 4) world.gameState = STATE_QUIT;
    });
    ASSERT_EQ(t.platform.pausesWaited, 1);
    const std::vector<std::string> expected = {"pause", "resume"};
    EXPECT_EQ(t.sound.calls, expected);
  }
}

TEST(Pause, TheLinesAreTheGamesOwnWordsInItsFont) {
  for (const bool english : {false, true}) {
    const std::string_view line = pauseLine(english);
    Screen screen;
    drawPauseLine(screen, english);
    // Every character has a glyph of its own: none reads as a blank or as
    // another.
    EXPECT_EQ(readPauseLine(screen.pixels, line.size()), line);
    EXPECT_LE(static_cast<int>(line.size()) * FONT_CELL, SCREEN_WIDTH);
  }
  EXPECT_NE(pauseLine(false), pauseLine(true));
}

std::vector<std::uint64_t> hashesOf(const std::vector<PassSeen>& seen) {
  std::vector<std::uint64_t> hashes;
  for (const PassSeen& pass : seen)
    hashes.push_back(pass.hash);
  return hashes;
}

// The press that ends the pause, held on for a few passes, does nothing in
// play: the game goes on as if no key were held. Without the pause the same
// press does its one thing.
TEST(Pause, ThePressThatEndsItDoesNothingElse) {
  constexpr int PAUSED_BEFORE = 5;
  constexpr int LAST_PASS = PAUSED_BEFORE + 4;
  TestWorld still;
  const std::vector<std::uint64_t> nothingPressed = hashesOf(runLoop(still, LAST_PASS));
  // Fire, quit, quit, move, volume up.
  for (const int key : {KEY_SPACE, KEY_ESC, KEY_Q, KEY_RIGHT, KEY_P}) {
    for (const bool pause : {false, true}) {
      TestWorld t;
      t.platform.hold(key, PAUSED_BEFORE, LAST_PASS);
      if (pause) t.platform.pauseBefore(PAUSED_BEFORE);
      const std::vector<PassSeen> seen = runLoop(t, LAST_PASS);
      EXPECT_EQ(hashesOf(seen) == nothingPressed, pause) << "key " << key << " pause " << pause;
      EXPECT_EQ(seen[PAUSED_BEFORE - 1].input.isHeld(GameKey::ANY_KEY), !pause) << "key " << key;
    }
  }
}

TEST(Pause, AKeyLetGoAfterThePauseCountsWhenPressedAgain) {
  TestWorld t;
  t.platform.hold(KEY_SPACE, 3, 5);  // ends the pause before pass 3
  t.platform.hold(KEY_SPACE, 8, 8);  // pressed again
  t.platform.pauseBefore(3);
  const std::vector<PassSeen> seen = runLoop(t, 8);
  for (int pass = 3; pass <= 7; ++pass) {
    EXPECT_FALSE(seen[static_cast<std::size_t>(pass - 1)].input.isHeld(GameKey::SPACE)) << pass;
  }
  EXPECT_TRUE(seen[7].input.isHeld(GameKey::SPACE));
  EXPECT_TRUE(seen[7].input.isHeld(GameKey::ANY_KEY));
  EXPECT_EQ(t.w.playerShots.count(), 1);
}

// A platform that pauses before its first pass and is closed meanwhile.
class ClosedWhilePaused final : public Platform {
 public:
  bool openWindow() override { return true; }
  void present(const Screen&) override {}
  PassInput readInput() override { return {}; }
  void sleepMs(int) override {}
  std::uint64_t clockSeed() override { return 5; }
  bool loadBmpInto(const std::string&, Image&) override { return false; }
  bool pauseWanted() override { return true; }
  void waitWhilePaused() override { closed = true; }
  bool quitRequested() override { return closed; }
  bool closed = false;
};

// What a window's pause hears, in order and when, and whether each key
// going down ends it: keys held through the pause count only once let go and
// pressed again, whatever caused the pause.
TEST(Pause, KeysHeldThroughItEndItOnlyOncePressedAgain) {
  enum Kind { DOWN, DOWN_WITHOUT_KEYBOARD, UP, KEYBOARD_BACK };
  struct Step {
    Kind kind;
    std::size_t key = 0;
    std::uint64_t at = 0;  // milliseconds
    bool ends = false;
  };
  struct Script {
    const char* what;
    std::initializer_list<std::size_t> heldAtStart;
    std::vector<Step> steps;
  };
  constexpr std::uint64_t SETTLED = KEYBOARD_BACK_SETTLE_MS;
  const Script scripts[] = {
      {"a fresh press ends it", {}, {{DOWN, 5, 10, true}}},
      {"a key held as it began, reported again", {1}, {{DOWN, 1, 10}}},
      {"... let go and pressed again", {1}, {{DOWN, 1, 10}, {UP, 1, 20}, {DOWN, 1, 30, true}}},
      {"another key ends it", {1}, {{DOWN, 2, 10, true}}},
      {"a key held through a minimise, reported as the window gets the keyboard back",
       {},
       {{KEYBOARD_BACK, 0, 1000}, {DOWN, 3, 1023}, {DOWN, 4, 1000 + SETTLED, true}}},
      {"... stays pinned after the moment",
       {},
       {{KEYBOARD_BACK, 0, 1000}, {DOWN, 3, 1000}, {DOWN, 3, 1000 + SETTLED}}},
      {"... and counts once let go and pressed again",
       {},
       {{KEYBOARD_BACK, 0, 1000}, {DOWN, 3, 1040}, {UP, 3, 2000}, {DOWN, 3, 2100, true}}},
      {"... or reported before the window has the keyboard",
       {},
       {{DOWN_WITHOUT_KEYBOARD, 6, 990}, {KEYBOARD_BACK, 0, 1000}, {DOWN, 6, 1000 + SETTLED}}},
      {"a press while another window has the keyboard", {}, {{DOWN_WITHOUT_KEYBOARD, 7, 10}}},
  };
  for (const Script& script : scripts) {
    SCOPED_TRACE(script.what);
    PauseKeys<8> keys;
    keys.begin([&](std::size_t key) {
      return std::find(script.heldAtStart.begin(), script.heldAtStart.end(), key) !=
             script.heldAtStart.end();
    });
    for (std::size_t i = 0; i < script.steps.size(); ++i) {
      const Step& step = script.steps[i];
      bool ended = false;
      switch (step.kind) {
        case DOWN:
        case DOWN_WITHOUT_KEYBOARD:
          ended = keys.pressEnds(step.key, step.kind == DOWN, step.at);
          break;
        case UP:
          keys.letGo(step.key);
          break;
        case KEYBOARD_BACK:
          keys.keyboardBack(step.at);
          break;
      }
      EXPECT_EQ(ended, step.ends) << "step " << i;
    }
  }
}

TEST(Pause, ClosingTheWindowWhilePausedEndsTheLoopWithoutAnotherPass) {
  TestWorld t;
  ClosedWhilePaused platform;
  t.w.platform = &platform;
  runMainLoop(t.w);
  EXPECT_EQ(t.w.pass, 0u);
  EXPECT_EQ(t.w.gameState, STATE_PLAYING);
  const std::vector<std::string> expected = {"pause", "resume"};
  EXPECT_EQ(t.sound.calls, expected);
}

}  // namespace
}  // namespace zarnova
