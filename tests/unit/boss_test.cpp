// The boss: its descent, bombs, hit box, contact with the cannon, the fifty
// hits and the death sequence that leads to the victory screen.
#include "play/boss.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "play/shields.h"
#include "shell/main_loop.h"
#include "test_world.h"

namespace zarnova {
namespace {

using test::TestWorld;

// Each test gets a fresh world holding a boss that startBoss has just placed. The cannon is both
// out of reach and not alive, so a test about contact has to set player.alive and player.x itself.
struct Boss : ::testing::Test {
  TestWorld t;
  void SetUp() override {
    t.w.level = 6;
    t.w.player.x = 0;  // out of the boss's reach on its way down
    t.w.player.alive = 0;
    startBoss(t.w);
  }
};

TEST_F(Boss, DescendsStraightAndReachesItsFirstTargetOnThe399thStep) {
  int steps = 0;
  // 218 and 240 are the first target, so a change in either one means a new target was picked. The
  // limit of 1000 ends the loop if that never happens.
  while (t.w.boss.targetY == 240 && t.w.boss.targetX == 218 && steps < 1000) {
    runBoss(t.w);
    ++steps;
    if (t.w.boss.targetY == 240 && t.w.boss.targetX == 218) {
      ASSERT_EQ(t.w.boss.x, 218);
    }
  }
  // At one pixel a step, 239 - 399 puts the start at y = -160, just above the screen; the shield
  // test agrees with 190 - 350.
  EXPECT_EQ(steps, 399);
  EXPECT_EQ(t.w.boss.y, 239);
  EXPECT_LT(t.w.boss.targetX, 435);
  EXPECT_LT(t.w.boss.targetY, 320);
}

TEST_F(Boss, TurnsAwayAtTheFirstBrickItCovers) {
  buildShields(t.w);
  int steps = 0;
  // 4008 is the full count of bricks, so the loop stops on the step that breaks the first one.
  while (t.w.shields.bricksStanding == 4008 && steps < 1000) {
    runBoss(t.w);
    ++steps;
  }
  // Its bottom edge (y + 160) meets the shields' top row 350 when y is 190.
  EXPECT_EQ(t.w.boss.y, 190);
  EXPECT_EQ(steps, 350);
  EXPECT_LT(t.w.boss.targetY, 190);
  EXPECT_NE(t.w.boss.direction, 270);
}

TEST_F(Boss, FirstBombOnThe254thUpdateThenEvery1To243Frames) {
  int bombs = 0;
  std::vector<int> dropped;
  for (int update = 1; update <= 2000; ++update) {
    runBoss(t.w);
    if (t.w.alienBombs.count() > bombs) {
      dropped.push_back(update);
      bombs = t.w.alienBombs.count();
    }
  }
  ASSERT_GE(dropped.size(), 3u);
  EXPECT_EQ(dropped[0], 254);
  // An update is recorded at most once, so a gap of 1 is the least there can be; the upper limit
  // is what holds the timer to its range.
  for (std::size_t i = 1; i < dropped.size(); ++i) {
    EXPECT_GE(dropped[i] - dropped[i - 1], 1);
    EXPECT_LE(dropped[i] - dropped[i - 1], 243);
  }
}

TEST_F(Boss, ABombKeepsTheFractionOfTheBossesPosition) {
  t.w.boss.x = 100.25;
  t.w.boss.y = 50.75;
  t.w.boss.fireTimer = 1;
  t.w.boss.direction = 270;  // straight down: x keeps its fraction exactly
  runBoss(t.w);
  ASSERT_EQ(t.w.alienBombs.count(), 1);
  const Entity& bomb = t.w.alienBombs[0];
  // Quarters are exact in binary, so the fractions can be compared without a tolerance.
  EXPECT_EQ(bomb.x - std::floor(bomb.x), 0.25);
  EXPECT_EQ(bomb.y - std::floor(bomb.y), 0.75);
  EXPECT_EQ(t.sounds(), std::vector<SoundId>{SND_ALIEN_FIRE});
}

TEST_F(Boss, ShotsHitUpTo250PixelsRightOfItsLeftEdge) {
  struct Case {
    double dx;
    double dy;
    bool hit;
  };
  // Both edges of the box count as hits: with the boss at 100, a shot at x = 350 hits and one at
  // 351 misses.
  const Case cases[] = {{0, 0, true},    {250, 160, true}, {251, 80, false},
                        {220, 80, true}, {-1, 80, false},  {100, 161, false}};
  for (const Case& c : cases) {
    t.w.boss.x = 100;
    t.w.boss.y = 100;
    t.w.boss.hitPoints = 100;
    // The list is emptied because a spent shot stays in it, and the call below tests index 0.
    t.w.playerShots.clear();
    Entity& shot = t.addShot(100 + c.dx, 100 + c.dy);
    EXPECT_EQ(testShotAgainstBoss(t.w, 0), c.hit) << c.dx << "," << c.dy;
    EXPECT_EQ(shot.alive, c.hit ? 0 : 1);
    EXPECT_EQ(t.w.playerShots.count(), 1);  // retired, never removed
    EXPECT_EQ(t.w.boss.hitPoints, c.hit ? 98 : 100);
  }
  EXPECT_TRUE(t.sounds().empty());
}

TEST_F(Boss, TheFiftiethHitStopsItAndLaterHitsOnlyFlash) {
  t.w.boss.x = 100;
  t.w.boss.y = 100;
  for (int hit = 1; hit <= 52; ++hit) {
    t.addShot(150.5, 150.5);
    // Spent shots keep their places, so the newest is the last one.
    testShotAgainstBoss(t.w, t.w.playerShots.count() - 1);
    if (hit == 49) {
      EXPECT_EQ(t.w.boss.speed, 1);
    }
  }
  // A hit takes 2 points, so the fiftieth brings 100 down to 0; hits 51 and 52 must not take it
  // below.
  EXPECT_EQ(t.w.boss.hitPoints, 0);
  EXPECT_EQ(t.w.boss.speed, 0);
  // From the fatal hit on, fireTimer no longer times bombs but counts down the death sequence,
  // which BossDeath follows frame by frame.
  EXPECT_EQ(t.w.boss.fireTimer, 255);
  EXPECT_EQ(t.w.impacts.count(), 52);
  EXPECT_EQ(t.w.impacts[0].x, 150);  // rounded halves to even
  EXPECT_EQ(t.w.impacts[0].y, 150);
}

TEST_F(Boss, TakesTheCannonWithinItsReach) {
  struct Case {
    double playerXFromBoss;
    double y;
    bool taken;
  };
  // Reach is 204 pixels to either side, ends included, and only while y is from 261 to 579. With
  // the boss at x = 300, a cannon at 96 is taken and one at 95 is not.
  const Case cases[] = {{-204, 261, true},  {-204, 579, true}, {-204, 260, false},
                        {-205, 300, false}, {204, 300, true},  {205, 300, false},
                        {0, 580, false}};
  for (const Case& c : cases) {
    TestWorld u;
    startBoss(u.w);
    u.w.boss.x = 300;
    u.w.boss.y = c.y;
    u.w.player.x = 300 + c.playerXFromBoss;
    EXPECT_EQ(testBossAgainstPlayer(u.w), c.taken) << c.playerXFromBoss << "," << c.y;
    EXPECT_EQ(u.w.lives, c.taken ? 2 : 3);
    EXPECT_TRUE(u.sounds().empty());
    EXPECT_EQ(u.w.explosions.count(), 0);
  }
}

TEST_F(Boss, ADyingBossStillTakesALifeButDropsNoBombs) {
  // Speed 0 is what marks the boss as dying. A timer of 1 would drop a bomb in this very update if
  // it were still moving.
  t.w.boss.speed = 0;
  t.w.boss.fireTimer = 1;
  t.w.player.alive = 1;
  t.w.player.x = t.w.boss.x;
  t.w.boss.y = 300;
  runBoss(t.w);
  EXPECT_EQ(t.w.lives, 2);
  EXPECT_EQ(t.w.alienBombs.count(), 0);
  // runBoss leaves the timer of a dying boss alone; the countdown is done elsewhere in the pass.
  EXPECT_EQ(t.w.boss.fireTimer, 1);
}

TEST(BossDeath, ExplodesFor255FramesThenCleansUpThenTheVictoryScreen) {
  TestWorld t;
  t.w.level = 6;
  startBoss(t.w);
  t.w.boss.x = 200;
  t.w.boss.y = 50;
  t.w.boss.hitPoints = 2;
  // This is within 204 pixels of the boss sideways, but at y = 50 the boss is too high to touch
  // the cannon.
  t.w.player.x = 0;
  int pass = 1;
  t.addShot(300, 101);
  t.platform.pass = pass;
  runPass(t.w, t.platform.readInput());  // frame F: the fatal hit
  ASSERT_EQ(t.w.boss.speed, 0);
  ASSERT_EQ(t.w.explosions.count(), 0);
  // Takes the sounds of the fatal pass out of the way, so that the loop judges only those of the
  // death sequence.
  t.sounds();
  for (int frame = 1; frame <= 255; ++frame) {
    t.platform.pass = ++pass;
    runPass(t.w, t.platform.readInput());
    ASSERT_EQ(t.w.gameState, STATE_PLAYING) << frame;
    // The timer reaches 0 on frame 255 with the game still playing; the clean-up takes one more
    // pass.
    ASSERT_EQ(t.w.boss.fireTimer, 255 - frame);
    // One explosion a frame, each drawn for 50 frames.
    ASSERT_EQ(t.w.explosions.count(), std::min(frame, 49)) << frame;
    for (SoundId id : t.sounds())
      ASSERT_NE(id, SND_EXPLOSION) << "the death explosions are silent";
  }
  t.platform.pass = ++pass;
  runPass(t.w, t.platform.readInput());  // F + 256: the clean-up
  EXPECT_EQ(t.w.gameState, STATE_VICTORY);
  EXPECT_EQ(t.w.boss.alive, 0);
  EXPECT_EQ(t.w.player.alive, 0);
  for (std::int32_t i = 0; i < t.w.explosions.count(); ++i)
    EXPECT_EQ(t.w.explosions[i].alive, 0);
  // pass is 257 here, so Esc goes down in pass 262: one pass for the victory screen, three of
  // waiting, then the press.
  t.platform.hold(1, pass + 5, pass + 5);
  t.platform.pass = ++pass;
  runPass(t.w, t.platform.readInput());  // F + 257: the victory screen
  EXPECT_EQ(t.w.gameState, STATE_VICTORY_WAIT);
  for (int waiting = 1; waiting <= 3; ++waiting) {
    t.platform.pass = ++pass;
    runPass(t.w, t.platform.readInput());
    EXPECT_EQ(t.w.gameState, STATE_VICTORY_WAIT) << "no key yet";
  }
  t.platform.pass = ++pass;
  runPass(t.w, t.platform.readInput());  // F + 261: Esc goes down
  EXPECT_EQ(t.w.gameState, STATE_TITLE) << "Esc ends the wait, and does not end the game";
}

}  // namespace
}  // namespace zarnova
