// What the player sees around the play: the stars, the title screen, the
// status line and the victory screen, and the impacts and explosions.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "door/keys.h"
#include "platform/headless/headless_platform.h"
#include "play/effects.h"
#include "play/stars.h"
#include "shell/main_loop.h"
#include "shell/status.h"
#include "shell/title.h"
#include "test_world.h"

namespace zarnova {
namespace {

using test::TestWorld;

// Both corners belong to the box, so the 8 pixel rows of a text line drawn at y 5 are asked for as
// 5 to 12. Each comparison adds 0 or 1 to the count.
int countColor(const Screen& s, Color c, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x)
      n += s.at(x, y) == c;
  return n;
}

TEST(Stars, AreEveryStarInItsRange) {
  TestWorld t;
  initStars(t.w);
  for (const Entity& s : t.w.fallingStars) {
    EXPECT_GE(s.x, 1);
    EXPECT_LE(s.x, 640);
    // The lower bound matters: a falling star of speed 0 would stay where it is and never reach
    // the bottom, where stars are recycled.
    EXPECT_GE(s.speed, 2);
    EXPECT_LE(s.speed, 5);
  }
  for (const Entity& s : t.w.crossStars) {
    EXPECT_GE(s.speed, 1);
    EXPECT_LE(s.speed, 2);
  }
}

// Three runs follow one star. The first moves it from 478 to 480, one row past the last row, 479.
// The second finds it there and puts it back to row 0 instead of moving it. The third moves it
// from row 0 by its speed and plots it.
TEST(Stars, AFallingStarPastTheBottomIsRecycledWithoutBeingDrawn) {
  TestWorld t;
  Entity& star = t.w.fallingStars[0];
  star.x = 100;
  star.y = 478;
  star.speed = 2;
  runFallingStars(t.w);
  EXPECT_EQ(star.y, 480);  // plotted off the screen
  runFallingStars(t.w);
  EXPECT_EQ(star.y, 0);
  EXPECT_GE(star.x, 1);
  // Column 639 is the last on the screen, so the pixel read at the end of the test lies on it.
  EXPECT_LE(star.x, 639);
  // Read after the recycling run, so the check holds even if recycling gives the star a new speed.
  const double speed = star.speed;
  // With the screen cleared, only the next run can have put the star's colour there.
  clearScreen(t.w.screen);
  runFallingStars(t.w);
  EXPECT_EQ(star.y, speed);
  EXPECT_EQ(t.w.screen.at(static_cast<int>(star.x), static_cast<int>(speed)), STAR_COLOR);
}

TEST(Stars, StandStillOutsidePlayAndCrossesClipTheirArms) {
  TestWorld t;
  t.w.gameState = STATE_COUNTDOWN;
  // The count at the end covers the whole screen, so every other cross must be off it.
  for (Entity& other : t.w.crossStars)
    other.x = 5000;  // out of sight
  Entity& cross = t.w.crossStars[0];
  cross.x = 1;
  cross.y = 0;
  cross.speed = 2;
  runCrossStars(t.w);
  EXPECT_EQ(cross.y, 0);
  EXPECT_EQ(t.w.screen.at(0, 0), STAR_COLOR);  // the left arm in column 0
  EXPECT_EQ(t.w.screen.at(2, 0), STAR_COLOR);
  EXPECT_EQ(t.w.screen.at(1, 1), STAR_COLOR);
  // The centre at (1, 0) and the left, right and lower arms make 4; the upper arm would be at row
  // -1.
  EXPECT_EQ(countColor(t.w.screen, STAR_COLOR, 0, 0, 639, 479), 4);  // the upper arm is clipped
}

TEST(Title, LineOneIsCentredInBothLanguages) {
  // Characters are 8 pixels wide: 13 take 104 of the 640 columns, and half of the remaining 536 is
  // 268.
  EXPECT_EQ(centredColumn(13), 268);
  for (std::uint8_t english : {0, 1}) {
    TestWorld t;
    t.w.english = english;
    drawTitleLines(t.w);
    // The lower bound of 20 pixels shows that text is there without tying the test to the exact
    // shape of the letters.
    EXPECT_GT(countColor(t.w.screen, COLOR_WHITE, 268, 5, 268 + 13 * 8 - 1, 12), 20);
    EXPECT_EQ(countColor(t.w.screen, COLOR_WHITE, 0, 5, 267, 12), 0);
  }
}

TEST(Title, EveryLineFitsTheScreenAndLineTwoNamesTheVersion) {
  for (const TitleLine& line : TITLE_LINES) {
    for (std::string_view text : {line.hungarian, line.english}) {
      // CENTRED stands in for a column and must be replaced before the sum below. A line at column
      // 0 has room for 80 characters.
      const int x = line.x == CENTRED ? centredColumn(text.size()) : line.x;
      EXPECT_GE(x, 0) << text;
      EXPECT_LE(x + 8 * static_cast<int>(text.size()), 640) << text;
      for (char c : text)
        EXPECT_TRUE(c >= ' ' && c <= '~') << text;
    }
  }
  EXPECT_NE(TITLE_LINES[1].english.find("v.1.0"), std::string_view::npos);
  EXPECT_NE(TITLE_LINES[1].hungarian.find("v.1.0"), std::string_view::npos);
}

TEST(TitleDots, StartTogetherAtSpeedOneAndComeBackAt2To5) {
  TestWorld t;
  initTitleDots(t.w);
  for (const Entity& dot : t.w.titleDots) {
    EXPECT_EQ(dot.x, 320);
    EXPECT_EQ(dot.y, 240);
    EXPECT_EQ(dot.speed, 1);
  }
  // The corners are the farthest points from the centre, 400 pixels away, so at one pixel a frame
  // every dot has left the screen well before frame 3000.
  for (int frame = 0; frame < 3000; ++frame) {
    runTitleDots(t.w);
    for (const Entity& dot : t.w.titleDots) {
      // Speed 1 marks a dot still on its first flight; a reset gives 2 to 5, which is how the last
      // loop tells that each dot was reset.
      ASSERT_TRUE(dot.speed == 1 || (dot.speed >= 2 && dot.speed <= 5));
      ASSERT_TRUE(dot.x >= 0 && dot.x <= 640 && dot.y >= 0 && dot.y <= 480);
    }
  }
  for (const Entity& dot : t.w.titleDots)
    EXPECT_GE(dot.speed, 2) << "every dot was reset";
}

// Column 640 is already one past the last visible one, yet still counts as inside. The plain step
// from 100 to 99 shows that the dot moved on and was not sent back.
TEST(TitleDots, ADotOnTheEdgeIsNotReset) {
  TestWorld t;
  Entity& dot = t.w.titleDots[0];
  dot.x = 640;
  dot.y = 100;
  dot.direction = 90;  // straight up: x stays 640
  dot.speed = 1;
  runTitleDots(t.w);
  EXPECT_EQ(dot.x, 640);
  EXPECT_EQ(dot.y, 99);
}

TEST(StatusLine, ShowsLivesAndLevelInTheLanguageAndTheLettersAtTheRight) {
  struct Case {
    std::uint8_t english, lives, level;
    std::string text;
  };
  // Lives and level are bytes and must be written as numbers, not as characters; 255 is the
  // highest value a byte holds.
  const Case cases[] = {{0, 3, 1, "ELETEK: 3 SZINT: 1"},
                        {1, 3, 1, "LIVES: 3 LEVEL: 1"},
                        {1, 0, 6, "LIVES: 0 LEVEL: 6"},
                        {0, 255, 4, "ELETEK: 255 SZINT: 4"}};
  for (const Case& c : cases) {
    TestWorld t;
    t.w.english = c.english;
    t.w.lives = c.lives;
    t.w.level = c.level;
    EXPECT_EQ(statusText(t.w), c.text);
  }
  TestWorld t;
  t.w.bonusLetters = "BONUS";
  setColor(t.w.screen, COLOR_YELLOW);
  drawStatusLine(t.w);
  // Five letters of 8 pixels fill columns 599 to 638, which leaves column 639 empty. The stretch
  // from 400 to 598 must be free of both the letters and the text on the left.
  EXPECT_GT(countColor(t.w.screen, COLOR_YELLOW, 599, 470, 638, 477), 20);
  EXPECT_EQ(countColor(t.w.screen, COLOR_YELLOW, 639, 470, 639, 479), 0);
  EXPECT_EQ(countColor(t.w.screen, COLOR_YELLOW, 400, 470, 598, 479), 0);
}

TEST(VictoryScreen, ShowsItsTwoLinesInWhite) {
  TestWorld t;
  t.w.english = 1;
  drawVictoryScreen(t.w);
  // The first line has 25 characters from column 250, the second 24 from column 100; below row 60
  // nothing may be white.
  EXPECT_GT(countColor(t.w.screen, COLOR_WHITE, 250, 10, 250 + 25 * 8 - 1, 17), 50);
  EXPECT_GT(countColor(t.w.screen, COLOR_WHITE, 100, 50, 100 + 24 * 8 - 1, 57), 50);
  EXPECT_EQ(countColor(t.w.screen, COLOR_WHITE, 0, 60, 639, 479), 0);
}

// The victory screen (shown in pass 100) waits for the first later pass in
// which a key goes down; that pass shows the title (and acts on its keys:
// Enter starts a game at once). A key held since before
// the screen, or pressed in the very pass that shows it, counts only once let
// go and pressed again; holds of one key that meet or overlap are one long
// press; Alt alone and Alt+Enter never end the wait.
struct VictoryWaitCase {
  const char* name;
  // The first and last pass of a hold both count: 50 to 150 and then 151 to 170 leaves no pass
  // with the key up, while a second hold from 160 leaves nine.
  std::vector<KeyHold> holds;
  std::optional<int> titleAt;  // none: the screen still waits after pass 400
};

TEST(VictoryScreen, WaitsForTheFirstKeyPressedAfterIt) {
  constexpr int SHOWN = 100;
  // In "Enter after Alt is let go", Enter goes down in pass 120, under Alt. It is still down when
  // Alt is released after pass 130, but that is no new press, so the wait goes on. In the last
  // case Enter goes down at 150 with Alt long released, and ends it.
  const VictoryWaitCase cases[] = {
      {"a press after the screen", {{KEY_Q, 130, 131}}, 130},
      {"a press in the next pass", {{KEY_Q, 101, 101}}, 101},
      {"a key the game does not read", {{30, 140, 140}}, 140},
      {"a hold over the screen and no other", {{KEY_SPACE, 50, 150}}, std::nullopt},
      {"a hold over the screen, then another key", {{KEY_SPACE, 50, 150}, {KEY_Q, 200, 200}}, 200},
      {"a hold over the screen, then another key meanwhile",
       {{KEY_SPACE, 50, 150}, {KEY_LEFT, 120, 130}},
       120},
      {"let go and pressed again", {{KEY_SPACE, 50, 150}, {KEY_SPACE, 160, 170}}, 160},
      {"two holds that meet",
       {{KEY_SPACE, 50, 150}, {KEY_SPACE, 151, 170}, {KEY_Q, 300, 300}},
       300},
      {"two holds that overlap", {{KEY_SPACE, 50, 150}, {KEY_SPACE, 120, 200}}, std::nullopt},
      {"pressed in the pass that shows it", {{KEY_SPACE, SHOWN, 120}, {KEY_Q, 130, 130}}, 130},
      {"let go just before the screen", {{KEY_SPACE, 90, 99}, {KEY_SPACE, 105, 105}}, 105},
      {"held before only", {{KEY_SPACE, 10, 20}}, std::nullopt},
      {"Alt alone", {{KEY_ALT, 110, 130}}, std::nullopt},
      {"Alt+Enter", {{KEY_ALT, 110, 130}, {KEY_ENTER, 120, 125}}, std::nullopt},
      {"Enter after Alt is let go", {{KEY_ALT, 110, 130}, {KEY_ENTER, 120, 140}}, std::nullopt},
      {"Enter alone after Alt", {{KEY_ALT, 110, 130}, {KEY_ENTER, 150, 150}}, 150},
  };
  for (const VictoryWaitCase& c : cases) {
    SCOPED_TRACE(c.name);
    TestWorld t;
    for (const KeyHold& h : c.holds)
      t.platform.hold(h.scanCode, h.from, h.to);
    t.w.gameState = STATE_VICTORY;
    // One pass behind, so that the first pass run below is 100, in step with the platform. That is
    // also the first pass whose input is read, so a key held since pass 50 is simply found down
    // there.
    t.w.pass = SHOWN - 1;
    std::optional<int> titleAt;
    for (int pass = SHOWN; pass <= 400 && !titleAt; ++pass) {
      t.platform.pass = pass;
      showAndRest(t.w, runPass(t.w, t.platform.readInput()));
      // Pass 100 must itself turn STATE_VICTORY into STATE_VICTORY_WAIT, or titleAt would be 100.
      // The test is for leaving the wait, not for reaching the title state, because Enter may
      // start a game in the same pass.
      if (t.w.gameState != STATE_VICTORY_WAIT) titleAt = pass;
    }
    EXPECT_EQ(titleAt, c.titleAt);
    if (titleAt) {
      EXPECT_EQ(t.platform.lastPresentedPass, *titleAt)
          << "the pass that ends the wait shows the title";
    } else {
      EXPECT_EQ(t.platform.lastPresentedPass, SHOWN) << "the waiting passes draw nothing";
    }
  }
}

TEST(Effects, AnImpactFlickersFromAToBFor50FramesAtItsOwnCorner) {
  TestWorld t;
  // One-pixel images in two colours let the single pixel at the impact's own position tell which
  // image was drawn.
  t.w.images[SPR_IMPACT_A] = createImage(1, 1);
  t.w.images[SPR_IMPACT_A].pixels[0] = COLOR_RED;
  t.w.images[SPR_IMPACT_B] = createImage(1, 1);
  t.w.images[SPR_IMPACT_B].pixels[0] = COLOR_YELLOW;
  addImpact(t.w, 100, 200);
  for (int frame = 1; frame <= 50; ++frame) {
    clearScreen(t.w.screen);
    runImpacts(t.w);
    ASSERT_EQ(t.w.screen.at(100, 200), frame % 2 == 1 ? COLOR_RED : COLOR_YELLOW) << frame;
  }
  // The impact is gone as soon as its 50th frame has been drawn, so a 51st run leaves the
  // background.
  EXPECT_EQ(t.w.impacts.count(), 0);
  clearScreen(t.w.screen);
  runImpacts(t.w);
  EXPECT_EQ(t.w.screen.at(100, 200), BACKGROUND_COLOR);
}

// Timers 1, 2 and 3 must become 1 and 2: the first explosion expires and the others move down one
// index. A walk that stepped past the record moved into the freed place would leave 2 and 2.
TEST(Effects, WhenTheOldestExpiresTheOthersAreStillDrawnAndAgedOnce) {
  TestWorld t;
  for (int i = 0; i < 3; ++i) {
    addExplosion(t.w, i, 0);
    t.w.explosions[i].timer = static_cast<std::uint8_t>(1 + i);
  }
  runExplosions(t.w);
  ASSERT_EQ(t.w.explosions.count(), 2);
  EXPECT_EQ(t.w.explosions[0].timer, 1);
  EXPECT_EQ(t.w.explosions[1].timer, 2);
}

}  // namespace
}  // namespace zarnova
