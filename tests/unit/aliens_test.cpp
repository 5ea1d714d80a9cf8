// The alien formation: the wave's start, the sweep and the turns at the
// edges, the bottom row, the animation and the bombs.
#include "play/aliens.h"

#include <gtest/gtest.h>

#include <set>

#include "test_world.h"

namespace zarnova {
namespace {

using test::TestWorld;

// Each test builds its own world, sets positions, timers or the random seed by hand, calls
// spawnWave or runAliens and reads the state back. One call of runAliens is one frame, in which an
// alien may move, turn, animate and count down to its next bomb. Expected values are therefore
// counted in calls, and a step taken one frame early or late fails the test.
TEST(SpawnWave, EightAliensInARowOfTheLevelsType) {
  for (int level = 1; level <= 4; ++level) {
    TestWorld t;
    t.w.level = static_cast<std::uint8_t>(level);
    spawnWave(t.w);
    ASSERT_EQ(t.w.aliens.count(), 8);
    for (std::int32_t i = 0; i < 8; ++i) {
      const Entity& a = t.w.aliens[i];
      EXPECT_EQ(a.x, 64 * (i + 1));
      EXPECT_EQ(a.y, 64);
      EXPECT_EQ(a.hitPoints, level);
      EXPECT_EQ(a.sprites, ALIEN_SPRITES[static_cast<std::size_t>(level - 1)]);
      EXPECT_EQ(a.timer, 50);
      EXPECT_GE(a.fireTimer, 1);
      EXPECT_LE(a.fireTimer, 100);
      EXPECT_EQ(a.direction, t.w.aliens[0].direction);
    }
  }
}

TEST(SpawnWave, LevelFiveDrawsEachAliensTypeOnItsOwn) {
  std::set<int> types;
  // Twenty waves of eight give 160 draws, and the fixed seeds make the result the same on every
  // run.
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    TestWorld t;
    seedRandom(t.w.random, seed);
    t.w.level = 5;
    spawnWave(t.w);
    for (std::int32_t i = 0; i < 8; ++i) {
      EXPECT_EQ(t.w.aliens[i].sprites,
                ALIEN_SPRITES[static_cast<std::size_t>(t.w.aliens[i].hitPoints - 1)]);
      types.insert(t.w.aliens[i].hitPoints);
    }
  }
  EXPECT_EQ(types.size(), 4u);
}

TEST(AlienMovement, TurnsAtTheEdgesSteppingDownWhileItCan) {
  struct Case {
    double x, y, direction;
    double nextX, nextY, nextDirection;
  };
  // An alien reaching x 1 or 607 turns only in the next update, which steps it down 32 instead of
  // sideways: 416 becomes 448. At 448 it turns without going lower.
  const Case cases[] = {
      {2, 64, -1, 1, 64, -1},      {1, 64, -1, 1, 96, 1},      {606, 64, 1, 607, 64, 1},
      {607, 64, 1, 607, 96, -1},   {1, 416, -1, 1, 448, 1},    {1, 448, -1, 1, 448, 1},
      {607, 448, 1, 607, 448, -1}, {300, 200, 1, 301, 200, 1},
  };
  for (const Case& c : cases) {
    TestWorld t;
    t.addAlien(c.x, c.y, 1, c.direction);
    runAliens(t.w);
    const Entity& a = t.w.aliens[0];
    EXPECT_EQ(a.x, c.nextX) << c.x << "," << c.y;
    EXPECT_EQ(a.y, c.nextY) << c.x << "," << c.y;
    EXPECT_EQ(a.direction, c.nextDirection) << c.x << "," << c.y;
  }
}

TEST(AlienMovement, OnlyInPlayAndAliensPassThroughEachOther) {
  TestWorld t;
  t.addAlien(100, 64, 1, 1);
  t.addAlien(102, 64, 1, -1);
  t.w.gameState = STATE_COUNTDOWN;
  runAliens(t.w);
  EXPECT_EQ(t.w.aliens[0].x, 100);
  EXPECT_EQ(t.w.aliens[0].fireTimer, 100);
  EXPECT_EQ(t.w.aliens[0].timer, 49);  // animation runs in the countdown too
  t.w.gameState = STATE_PLAYING;
  // The two meet at x 101 after the first frame and must neither turn nor stop.
  for (int frame = 0; frame < 4; ++frame)
    runAliens(t.w);
  EXPECT_EQ(t.w.aliens[0].x, 104);
  EXPECT_EQ(t.w.aliens[1].x, 98);
}

TEST(AlienAnimation, FlipsOnThe51stUpdate) {
  TestWorld t;
  t.addAlien(100, 64);
  for (int update = 1; update <= 50; ++update)
    runAliens(t.w);
  EXPECT_EQ(t.w.aliens[0].frame, 0);
  runAliens(t.w);
  EXPECT_EQ(t.w.aliens[0].frame, 1);
  EXPECT_EQ(t.w.aliens[0].timer, 50);
}

TEST(AlienBombs, ACountdownOfNDropsTheFirstBombInFrameNPlusOne) {
  TestWorld t;
  t.addAlien(100, 64).fireTimer = 3;
  for (int frame = 1; frame <= 3; ++frame) {
    runAliens(t.w);
    ASSERT_EQ(t.w.alienBombs.count(), 0) << frame;
  }
  runAliens(t.w);
  ASSERT_EQ(t.w.alienBombs.count(), 1);
  // The alien moves before it drops, so the fourth frame's step counts: 100 + 4, plus 16 into the
  // sprite.
  EXPECT_EQ(t.w.alienBombs[0].x, 104 + 16);
  EXPECT_EQ(t.w.alienBombs[0].y, 64);
  EXPECT_EQ(t.sounds(), std::vector<SoundId>{SND_ALIEN_FIRE});
}

TEST(AlienBombs, ANewCountdownOfOneDropsBombsInTwoFramesRunning) {
  // Find a seed whose first draw gives a countdown of 1.
  for (std::uint64_t seed = 1;; ++seed) {
    Random r;
    seedRandom(r, seed);
    // The countdown is the draw scaled to 0 to 99, plus one, so only a scaled 0 gives 1.
    if (static_cast<int>(nextDouble(r) * 100) != 0) continue;
    TestWorld t;
    seedRandom(t.w.random, seed);
    // Zero drops a bomb in the first frame. The new countdown of 1 must tick in that same frame
    // for the second bomb to follow at once.
    t.addAlien(100, 64).fireTimer = 0;
    runAliens(t.w);
    runAliens(t.w);
    EXPECT_EQ(t.w.alienBombs.count(), 2);
    break;
  }
}

}  // namespace
}  // namespace zarnova
