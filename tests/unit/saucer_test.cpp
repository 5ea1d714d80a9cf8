// The saucer's crossing and the capsule it leaves: spawning, the path, the hit
// box, the fall, the catch box and the two power-ups.
#include "play/saucer.h"

#include <gtest/gtest.h>

#include "shell/main_loop.h"
#include "test_world.h"

namespace zarnova {
namespace {

using test::TestWorld;

// Runs the saucer's frames until it leaves; returns the x of every draw.
std::vector<double> crossing(TestWorld& t) {
  // The saucer must be alive on entry, and the loop ends only when moveSaucer clears that flag.
  std::vector<double> drawn;
  while (true) {
    moveSaucer(t.w);
    // Checked between the move and the draw, so the position at which the saucer leaves is not
    // recorded.
    if (t.w.saucer.alive == 0) break;
    animateSaucer(t.w);
    drawSaucer(t.w);
    drawn.push_back(t.w.saucer.x);
  }
  return drawn;
}

TEST(Saucer, FromTheLeftIsDrawnFrom2To640AndFromTheRightFrom638To2) {
  for (double start : {0.0, 640.0}) {
    TestWorld t;
    spawnSaucer(t.w);
    // Spawning may pick either side, so the test sets the start itself, and the direction has to
    // agree with it.
    t.w.saucer.x = start;
    t.w.saucer.direction = start == 0 ? 1.0 : -1.0;
    const auto drawn = crossing(t);
    EXPECT_EQ(drawn.front(), start == 0 ? 2 : 638);
    EXPECT_EQ(drawn.back(), start == 0 ? 640 : 2);
    // Steps of 2 give 2, 4 ... 640, which is 320 draws, but 638 ... 2 is only 319. The saucer is
    // still drawn at 640 but not at 0.
    EXPECT_EQ(drawn.size(), start == 0 ? 320u : 319u);
    EXPECT_EQ(t.w.saucer.x, start == 0 ? 642 : 0);
  }
}

TEST(Saucer, SpawnsWithItsSoundAndAnimatesEvery11Frames) {
  TestWorld t;
  spawnSaucer(t.w);
  EXPECT_EQ(t.sounds(), std::vector<SoundId>{SND_SAUCER});
  EXPECT_TRUE(t.w.saucer.x == 0 || t.w.saucer.x == 640);
  // Ten calls leave frame 0 in place and the eleventh moves on to frame 1.
  for (int draw = 1; draw <= 10; ++draw)
    animateSaucer(t.w);
  EXPECT_EQ(t.w.saucer.frame, 0);
  animateSaucer(t.w);
  EXPECT_EQ(t.w.saucer.frame, 1);
}

TEST(Saucer, ShotsHitItOnTheInclusiveBoundsOfItsBox) {
  struct Case {
    double dx;
    double y;
    bool hit;
  };
  // The box runs from the saucer's x to x + 48 and from row 5 to row 31. Half a pixel beyond the
  // right side, or one row above or below, is a miss.
  const Case cases[] = {{0, 5, true},    {48, 31, true},  {48.5, 20, false},
                        {-1, 20, false}, {20, 32, false}, {20, 4, false}};
  for (const Case& c : cases) {
    TestWorld t;
    t.w.saucer.alive = 1;
    // The half makes the rounding visible: the explosion and the capsule both start at 100, not
    // 101.
    t.w.saucer.x = 100.5;
    t.addShot(100.5 + c.dx, c.y);
    EXPECT_EQ(testShotAgainstSaucer(t.w, 0), c.hit) << c.dx << "," << c.y;
    if (!c.hit) continue;
    EXPECT_EQ(t.w.saucer.alive, 0);
    EXPECT_EQ(t.w.playerShots.count(), 0);
    ASSERT_EQ(t.w.explosions.count(), 1);
    EXPECT_EQ(t.w.explosions[0].x, 100);  // 100.5 rounds to even
    EXPECT_EQ(t.w.explosions[0].y, 5);
    EXPECT_EQ(t.w.capsule.alive, 1);
    EXPECT_EQ(t.w.capsule.x, 100);
    EXPECT_EQ(t.w.capsule.y, 5);
    EXPECT_EQ(t.sounds(), std::vector<SoundId>{SND_EXPLOSION});
  }
}

TEST(SaucerRoll, DrawsEveryPlayFrameButSpawnsNothingWhileACapsuleFalls) {
  TestWorld t;
  t.w.capsule.alive = 1;
  t.w.capsule.y = 5;
  // At x 600 the capsule is far from the cannon at 10, so no catch can draw a number for a
  // power-up. Falling one pixel a frame from 5, it is still in the air after 400 passes.
  t.w.capsule.x = 600;
  t.w.player.x = 10;
  for (int pass = 1; pass <= 400; ++pass) {
    const Random before = t.w.random;
    // The copy is advanced by one number and compared with the real generator after the pass. A
    // skipped or extra draw would change every later random event.
    Random expected = before;
    nextDouble(expected);  // the roll
    t.platform.pass = pass;
    runPass(t.w, t.platform.readInput());
    ASSERT_EQ(t.w.saucer.alive, 0);
    ASSERT_EQ(t.w.random.state, expected.state) << "exactly one number per frame";
  }
}

TEST(Capsule, IsCaughtOnTheInclusiveBoundsOfTheCannonsBox) {
  struct Case {
    double x;
    double y;  // after its fall
    bool caught;
  };
  // The cannon at 320: x 320 to 352, y 420 to 452.
  const Case cases[] = {{352, 452, true},  {320, 420, true},  {352.5, 430, false},
                        {319, 430, false}, {336, 453, false}, {336, 419, false}};
  for (const Case& c : cases) {
    TestWorld t;
    t.w.capsule.alive = 1;
    t.w.capsule.x = c.x;
    // updateCapsule moves the capsule down one pixel before it tests for a catch, so the start is
    // one above the row in the table.
    t.w.capsule.y = c.y - 1;
    updateCapsule(t.w);
    EXPECT_EQ(t.w.capsule.alive, c.caught ? 0 : 1) << c.x << "," << c.y;
    EXPECT_EQ(t.sounds().size(), c.caught ? 1u : 0u);
  }
}

TEST(Capsule, PassesAnEmptyCannonPlaceAndIsLostAt480) {
  TestWorld t;
  t.w.player.alive = 0;
  t.w.capsule.alive = 1;
  // Column 330 is within the cannon's box, so only the missing cannon lets the capsule through.
  t.w.capsule.x = 330;
  t.w.capsule.y = 5;
  double lastDrawn = 0;
  while (t.w.capsule.alive == 1) {
    updateCapsule(t.w);
    // Recorded only while the capsule is alive: the step to 480 ends it, which leaves 479 as the
    // last row.
    if (t.w.capsule.alive == 1) lastDrawn = t.w.capsule.y;
  }
  EXPECT_EQ(lastDrawn, 479);
  EXPECT_TRUE(t.sounds().empty());
}

TEST(Capsule, GivesATripleShotOrOneLife) {
  int triples = 0;
  int lives = 0;
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    TestWorld t;
    seedRandom(t.w.random, seed);
    t.w.player.tripleShot = 1;
    // 100 tells the outcomes apart: an extra life leaves the timer alone, while a triple shot sets
    // it to 255 instead of adding to it.
    t.w.player.tripleShotTimer = 100;
    t.w.capsule.alive = 1;
    t.w.capsule.x = 330;
    t.w.capsule.y = 430;
    updateCapsule(t.w);
    // A new world has three lives, so four means that the capsule gave one.
    if (t.w.lives == 4) {
      ++lives;
      EXPECT_EQ(t.w.player.tripleShotTimer, 100);
    } else {
      ++triples;
      EXPECT_EQ(t.w.lives, 3);
      EXPECT_EQ(t.w.player.tripleShot, 1);
      EXPECT_EQ(t.w.player.tripleShotTimer, 255);  // restarted
    }
  }
  // The seeds are fixed, so the counts are the same in every run; the low limits only demand that
  // both power-ups turn up.
  EXPECT_GT(triples, 5);
  EXPECT_GT(lives, 5);
}

TEST(Capsule, AnExtraLifeKeepsAFullByteOfLivesFull) {
  // Every seed gives one power-up or the other; keep the ones that give a life.
  int checked = 0;
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    TestWorld t;
    seedRandom(t.w.random, seed);
    t.w.lives = 255;
    t.w.capsule.alive = 1;
    t.w.capsule.x = 330;
    t.w.capsule.y = 430;
    updateCapsule(t.w);
    // With lives at 255 the count can't show which power-up came, but the triple shot flag can, as
    // it is not set beforehand.
    if (t.w.player.tripleShot == 1) continue;
    EXPECT_EQ(t.w.lives, 255) << "never wraps to 0";
    ++checked;
  }
  // Without this the test would pass even if every seed were skipped.
  EXPECT_GT(checked, 0);
}

}  // namespace
}  // namespace zarnova
