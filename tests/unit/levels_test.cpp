// Level progression: the letters of "BONUS", what the advance clears and what
// it leaves, and the next wave starting in the same frame.
#include "play/levels.h"

#include <gtest/gtest.h>

#include "play/shields.h"
#include "shell/main_loop.h"
#include "test_world.h"

namespace zarnova {
namespace {

using test::TestWorld;

// Checks what finishing a level does to the world, mostly by calling advanceLevel on a prepared
// TestWorld and once through a full pass. The shields must be built first, because the letter is
// judged by the bricks still standing. The helper erases living bricks from index n upward, so
// freshly built shields are left with their first n.
void keepStanding(World& w, int n) {
  for (std::int32_t i = n; i < w.shields.brickCount; ++i) {
    if (w.shields.bricks[static_cast<std::size_t>(i)].alive == 1) eraseBrick(w, i);
  }
}

TEST(LevelAdvance, EarnsTheLevelsLetterOnlyWithMoreThanHalfTheBricks) {
  struct Case {
    int level;
    int standing;
    std::string letters;
  };
  // Full shields hold 4008 bricks, so half is 2004: 2005 standing earns the letter and exactly
  // 2004 does not.
  const Case cases[] = {{1, 4008, "B"}, {1, 2005, "B"}, {1, 2004, ""},  {2, 3000, "O"},
                        {3, 3000, "N"}, {4, 3000, "U"}, {5, 3000, "S"}, {5, 0, ""}};
  for (const Case& c : cases) {
    TestWorld t;
    t.w.level = static_cast<std::uint8_t>(c.level);
    buildShields(t.w);
    keepStanding(t.w, c.standing);
    advanceLevel(t.w);
    EXPECT_EQ(t.w.bonusLetters, c.letters) << c.level << " " << c.standing;
    EXPECT_EQ(t.w.level, c.level + 1);
  }
}

TEST(LevelAdvance, AMissedLevelLeavesAGapAndNoShieldsForTheBoss) {
  TestWorld t;
  buildShields(t.w);
  for (int level = 1; level <= 5; ++level) {
    ASSERT_EQ(t.w.level, level);
    // Level 2 alone falls short, with 100 bricks. Levels 3 to 5 still earn their letters, which
    // needs the shields rebuilt by the advance.
    if (level == 2) keepStanding(t.w, 100);
    advanceLevel(t.w);
  }
  EXPECT_EQ(t.w.bonusLetters, "BNUS");
  EXPECT_EQ(t.w.level, 6);
  EXPECT_EQ(t.w.boss.alive, 1);
  EXPECT_EQ(t.w.shields.bricksStanding, 0);
}

TEST(LevelAdvance, AllFiveLettersRebuildTheShieldsForTheBoss) {
  TestWorld t;
  t.w.level = 5;
  // Four letters are already held, so the S earned from full shields at level 5 completes the word
  // before the boss's shields are decided.
  t.w.bonusLetters = "BONU";
  buildShields(t.w);
  advanceLevel(t.w);
  EXPECT_EQ(t.w.bonusLetters, "BONUS");
  EXPECT_EQ(t.w.boss.alive, 1);
  EXPECT_EQ(t.w.shields.bricksStanding, 4008);
}

TEST(LevelAdvance, ClearsShotsBombsAndFliersAndLeavesEffectsAndTheCannon) {
  TestWorld t;
  buildShields(t.w);
  t.addShot(10, 300);
  t.addBomb(10, 100);
  TestWorld::add(t.w.impacts, 5, 5).timer = 30;
  TestWorld::add(t.w.explosions, 6, 6).timer = 40;
  t.w.capsule.alive = 1;
  t.w.saucer.alive = 1;
  t.w.player.tripleShot = 1;
  t.w.player.tripleShotTimer = 77;
  t.w.player.fireTimer = 12;
  t.w.player.x = 100;
  advanceLevel(t.w);
  EXPECT_EQ(t.w.playerShots.count(), 0);
  EXPECT_EQ(t.w.alienBombs.count(), 0);
  EXPECT_EQ(t.w.capsule.alive, 0);
  EXPECT_EQ(t.w.saucer.alive, 0);
  EXPECT_EQ(t.w.impacts.count(), 1);
  EXPECT_EQ(t.w.explosions.count(), 1);
  EXPECT_EQ(t.w.player.tripleShotTimer, 77);
  EXPECT_EQ(t.w.player.fireTimer, 12);
  EXPECT_EQ(t.w.player.x, 100);
  EXPECT_EQ(t.w.lives, 3);
  EXPECT_EQ(t.w.aliens.count(), 8);
  EXPECT_EQ(t.w.aliens[0].hitPoints, 2);  // level 2: type 2
  EXPECT_EQ(t.w.shields.bricksStanding, 4008);
}

TEST(LevelAdvance, TheNextWaveMovesAndDrawsInTheSameFrame) {
  TestWorld t;
  t.addAlien(100, 200);
  // This shot is placed to hit the lone alien, so the wave is cleared inside runPass and the
  // advance happens partway through the pass.
  t.addShot(110, 211);
  t.platform.pass = 1;
  runPass(t.w, t.platform.readInput());
  ASSERT_EQ(t.w.level, 2);
  ASSERT_EQ(t.w.aliens.count(), 8);
  const double x = t.w.aliens[0].x;
  EXPECT_TRUE(x == 63 || x == 65) << x;  // one step from 64 already
  EXPECT_EQ(t.w.aliens[0].timer, 49);
}

}  // namespace
}  // namespace zarnova
