// The cannon's shots: firing, the climb, the order of the tests, and a shot
// against the aliens at the edges of their boxes.
#include <gtest/gtest.h>

#include "door/keys.h"
#include "play/cannon.h"
#include "shell/main_loop.h"
#include "test_world.h"

namespace zarnova {
namespace {

using test::TestWorld;

// Checks firing, the climb and hits on aliens. The flight tests place shots and aliens in a fresh
// world and call runPlayerShots, which moves a shot up one row before testing it, so one placed at
// 211 is tested at 210. A wound uses the shot up and a kill lets it fly on, but killing the last
// alien ends the wave and empties the shots, so several tests add a distant alien to prevent that.
TEST(Firing, OneShotFromTheMiddleOrThreeWithTheTripleShot) {
  struct Case {
    std::uint8_t triple;
    std::vector<double> xs;
  };
  // The three shots lie 16 apart, middle one first, and share one sound and one timer.
  for (const Case& c : {Case{0, {336}}, Case{1, {336, 320, 352}}}) {
    TestWorld t;
    t.w.player.tripleShot = c.triple;
    firePlayerShot(t.w);
    ASSERT_EQ(t.w.playerShots.count(), static_cast<std::int32_t>(c.xs.size()));
    for (std::size_t i = 0; i < c.xs.size(); ++i) {
      EXPECT_EQ(t.w.playerShots[static_cast<std::int32_t>(i)].x, c.xs[i]);
      EXPECT_EQ(t.w.playerShots[static_cast<std::int32_t>(i)].y, 420);
    }
    EXPECT_EQ(t.w.player.fireTimer, 20);
    EXPECT_EQ(t.sounds(), std::vector<SoundId>{SND_PLAYER_FIRE});
  }
}

TEST(ShotFlight, LeavesTheFieldAboveRow20WithoutATest) {
  TestWorld t;
  t.addShot(100, 21);  // moves to 20: still tested, stays
  t.addShot(101, 20);  // moves to 19: removed
  t.addAlien(90, 0);   // would be hit at y 19 as well as at 20
  // Without this alien the kill would end the wave and empty the shots counted below.
  t.addAlien(300, 0);
  runPlayerShots(t.w);
  ASSERT_EQ(t.w.playerShots.count(), 1);
  EXPECT_EQ(t.w.playerShots[0].x, 100);
  EXPECT_EQ(t.w.aliens.count(), 1);  // the shot at row 20 destroyed the first alien
}

TEST(ShotAgainstAliens, HitsOnTheInclusiveBoundsOfTheBox) {
  struct Case {
    double shotX;
    double shotY;  // after the frame's move
    bool hit;
  };
  // The alien stands at (100, 200).
  const Case cases[] = {{100, 200, true},    {132, 232, true},  {133, 220, false},
                        {99, 220, false},    {120, 233, false}, {120, 199, false},
                        {132.5, 220, false}, {116, 216, true}};
  for (const Case& c : cases) {
    TestWorld t;
    // With two hit points the alien survives a hit, so aliens[0] can still be read. Its box spans
    // x 100 to 132 and y 200 to 232.
    t.addAlien(100, 200, 2);
    t.addAlien(400, 64);  // keeps the wave from ending
    // The extra row cancels the move made before the test.
    t.addShot(c.shotX, c.shotY + 1);
    runPlayerShots(t.w);
    EXPECT_EQ(t.w.aliens[0].hitPoints, c.hit ? 1 : 2) << c.shotX << "," << c.shotY;
  }
}

TEST(ShotAgainstAliens, AWoundingShotIsUsedUpWithAnImpactAtItsOwnPlaceAndNoSound) {
  TestWorld t;
  t.addAlien(100, 200, 3);
  t.addShot(110.5, 211);
  runPlayerShots(t.w);
  EXPECT_EQ(t.w.playerShots.count(), 0);
  EXPECT_EQ(t.w.aliens[0].hitPoints, 2);
  ASSERT_EQ(t.w.impacts.count(), 1);
  EXPECT_EQ(t.w.impacts[0].x, 110.5);
  EXPECT_EQ(t.w.impacts[0].y, 210);
  EXPECT_EQ(t.w.impacts[0].timer, 50);
  EXPECT_TRUE(t.sounds().empty());
}

TEST(ShotAgainstAliens, AKillingShotFliesOnAndCanKillAgainLater) {
  TestWorld t;
  t.addAlien(100, 200);
  t.addAlien(100, 150);
  t.addAlien(500, 64);
  t.addShot(110, 211);
  runPlayerShots(t.w);
  EXPECT_EQ(t.w.aliens.count(), 2);
  ASSERT_EQ(t.w.playerShots.count(), 1);
  ASSERT_EQ(t.w.explosions.count(), 1);
  EXPECT_EQ(t.w.explosions[0].x, 100);
  EXPECT_EQ(t.w.explosions[0].y, 200);
  EXPECT_EQ(t.sounds(), std::vector<SoundId>{SND_EXPLOSION});
  // The shot climbs from 210 to 182, the lower edge of the second box (150 + 32), so the hit falls
  // in the 28th frame.
  for (int frame = 0; frame < 28; ++frame)
    runPlayerShots(t.w);
  EXPECT_EQ(t.w.aliens.count(), 1);  // the same shot took the alien above at y 182
  EXPECT_EQ(t.w.playerShots.count(), 1);
}

TEST(ShotAgainstAliens, ExplosionsAreRoundedHalvesToEven) {
  TestWorld t;
  // 100.5 and 200.5 both go down to the even number; rounding halves up would give 101 and 201.
  t.addAlien(100.5, 200.5);
  t.addAlien(500, 64);
  t.addShot(110, 211);
  runPlayerShots(t.w);
  ASSERT_EQ(t.w.explosions.count(), 1);
  EXPECT_EQ(t.w.explosions[0].x, 100);
  EXPECT_EQ(t.w.explosions[0].y, 200);
}

TEST(ShotFlight, ARemovedShotDoesNotMakeThePassSkipTheNext) {
  TestWorld t;
  t.addAlien(100, 200, 4);
  t.addShot(110, 211);  // wounds and is removed
  t.addShot(300, 300);
  t.addShot(400, 300);
  runPlayerShots(t.w);
  ASSERT_EQ(t.w.playerShots.count(), 2);
  // A skipped shot would still be at 300, and one moved twice at 298.
  EXPECT_EQ(t.w.playerShots[0].y, 299);
  EXPECT_EQ(t.w.playerShots[1].y, 299);
}

TEST(ShotFlight, TheLastAlienKilledEmptiesTheShotsAndNoOtherShotMoves) {
  TestWorld t;
  t.addAlien(100, 200);
  t.addShot(110, 211);
  t.addShot(300, 300);
  runPlayerShots(t.w);
  // The next wave is set up within the same call, so the pass has to end with the emptied list and
  // not go on to the second shot.
  EXPECT_EQ(t.w.playerShots.count(), 0);
  EXPECT_EQ(t.w.level, 2);
  EXPECT_EQ(t.w.aliens.count(), 8);
}

TEST(FireKey, HeldFiresOnceEvery20Frames) {
  TestWorld t;
  t.platform.hold(KEY_CTRL, 1, 60);
  std::vector<int> firedIn;
  for (int pass = 1; pass <= 60; ++pass) {
    t.platform.pass = pass;
    runPass(t.w, t.platform.readInput());
    for (SoundId id : t.sounds()) {
      if (id == SND_PLAYER_FIRE) firedIn.push_back(pass);
    }
  }
  // The shot in pass 1 sets fireTimer to 20, so the next come in 21 and 41; another would be due
  // in 61, past the loop.
  EXPECT_EQ(firedIn, (std::vector<int>{1, 21, 41}));
}

}  // namespace
}  // namespace zarnova
