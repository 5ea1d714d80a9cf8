// The shields: their pattern and places, the seven-brick band of shots and
// bombs, the alien's 33 x 33 sweep, the intact threshold, and the colour the
// drawing leaves behind.
#include "play/shields.h"

#include <gtest/gtest.h>

#include "test_world.h"

namespace zarnova {
namespace {

using test::TestWorld;

// Checks how shields are built, worn down, judged intact and drawn. The fixture builds them into a
// fresh world before each test; a test then puts a shot, bomb or alien in a chosen place and calls
// the shield routine directly, so nothing moves unless the test moves it. A destroyed brick keeps
// its entry in the grid and loses its alive flag, hence two questions: whether a cell was built
// with a brick, and whether that brick still stands.
struct Built : ::testing::Test {
  TestWorld t;
  void SetUp() override { buildShields(t.w); }
  bool standing(int x, int y) const {
    const auto index = t.w.shields.grid.at(x, y);
    // NO_BRICK names no entry in bricks, so it must be ruled out before the index is used.
    return index != BrickGrid::NO_BRICK &&
           t.w.shields.bricks[static_cast<std::size_t>(index)].alive == 1;
  }
  bool isBrick(int x, int y) const { return t.w.shields.grid.at(x, y) != BrickGrid::NO_BRICK; }
};

TEST_F(Built, ThreeShieldsOf1336BricksInBuildOrder) {
  const Shields& s = t.w.shields;
  EXPECT_EQ(s.brickCount, 4008);
  EXPECT_EQ(s.bricksStanding, 4008);
  EXPECT_EQ(s.bricks[0].x, 128);
  EXPECT_EQ(s.bricks[0].y, 350);
  EXPECT_EQ(s.bricks[4007].x, 447);
  EXPECT_EQ(s.bricks[4007].y, 381);
  EXPECT_EQ(s.bricks[1336].x, 256);  // the second shield starts behind the first
  EXPECT_FALSE(isBrick(512, 350));   // no fourth shield
  // The gateway of the middle shield: free from x 263 to 312 in rows 368 to 381.
  for (int y = 368; y <= 381; ++y) {
    EXPECT_FALSE(isBrick(263, y));
    EXPECT_FALSE(isBrick(312, y));
  }
  // The gateway widens towards its foot: its left edge follows x 262 in row 378 but x 259 in row
  // 381.
  EXPECT_TRUE(isBrick(262, 378));
  EXPECT_TRUE(isBrick(259, 381));
  EXPECT_FALSE(isBrick(260, 381));
  // Built in green; the frame that draws them turns them yellow.
  EXPECT_EQ(t.w.screen.at(128, 350), COLOR_GREEN);
}

TEST_F(Built, AShotClearsTheStandingBricksOfItsSevenPixelBand) {
  t.addShot(317.0, 381.0);
  EXPECT_TRUE(shotHitsShield(t.w, 0));
  // Band 314 to 320; only 316 to 319 are bricks (the shield ends at 319).
  for (int x = 316; x <= 319; ++x)
    EXPECT_TRUE(isBrick(x, 381) && !standing(x, 381)) << x;
  EXPECT_EQ(t.w.shields.bricksStanding, 4004);
  ASSERT_EQ(t.w.impacts.count(), 1);
  EXPECT_EQ(t.w.impacts[0].x, 317);
  EXPECT_EQ(t.w.impacts[0].y, 381);
  EXPECT_EQ(t.w.impacts[0].timer, 50);
  EXPECT_EQ(t.w.playerShots.count(), 0);
}

TEST_F(Built, AShotBetweenTheShieldsPassesThrough) {
  // The band reaches from 220 to 226, inside the gap between the first shield's last column, 191,
  // and the second's first, 256.
  t.addShot(223.0, 381.0);
  for (int y = 381; y >= 350; --y) {
    t.w.playerShots[0].y = y;
    ASSERT_FALSE(shotHitsShield(t.w, 0)) << y;
  }
  EXPECT_EQ(t.w.shields.bricksStanding, 4008);
}

TEST_F(Built, ABandIsCentredOnTheShotsLeftColumnEvenWithAFraction) {
  t.addShot(140.5, 360.0);  // |140.5 - x| <= 3 takes 138 to 143
  EXPECT_TRUE(shotHitsShield(t.w, 0));
  // 137 and 144 are both 3.5 away, so this band is six bricks wide, not seven.
  for (int x = 136; x <= 145; ++x)
    EXPECT_EQ(standing(x, 360), x < 138 || x > 143) << x;
}

TEST_F(Built, AShotMeetsTheGatewaysRoofAtRow367) {
  // The band 297 to 303 fits inside the gateway, so row 367 is the first where it finds bricks.
  t.addShot(300, 381);
  for (int y = 381; y > 367; --y) {
    t.w.playerShots[0].y = y;
    ASSERT_FALSE(shotHitsShield(t.w, 0)) << y;
  }
  t.w.playerShots[0].y = 367;
  EXPECT_TRUE(shotHitsShield(t.w, 0));
  for (int x = 297; x <= 303; ++x)
    EXPECT_FALSE(standing(x, 367));
  EXPECT_TRUE(standing(296, 367));
  EXPECT_TRUE(standing(304, 367));
}

TEST_F(Built, AShotFliesOnWhereItsBandIsAlreadyGone) {
  t.addShot(300, 367);
  EXPECT_TRUE(shotHitsShield(t.w, 0));
  // The first shot is gone, so this one takes index 0. Its bricks are in the grid but dead, so it
  // is neither used up nor given an impact.
  t.addShot(300, 367);
  EXPECT_FALSE(shotHitsShield(t.w, 0));
  EXPECT_EQ(t.w.playerShots.count(), 1);
  EXPECT_EQ(t.w.impacts.count(), 1);
}

TEST_F(Built, ABombMeetsTheRowBelowItsSprite) {
  t.addBomb(140, 343);  // its row test is 350, the shield's top row
  EXPECT_TRUE(bombHitsShield(t.w, 0));
  for (int x = 137; x <= 143; ++x)
    EXPECT_FALSE(standing(x, 350));
  EXPECT_TRUE(standing(140, 351));
  ASSERT_EQ(t.w.impacts.count(), 1);
  EXPECT_EQ(t.w.impacts[0].y, 343);
  EXPECT_EQ(t.w.alienBombs.count(), 0);
}

TEST_F(Built, ABombWithAFractionalRowFallsThroughUntouched) {
  // The row test gives 350.25, 351.25 and so on, which equal no brick row; 40 frames carry it past
  // the last row, 381.
  t.addBomb(140, 343.25);
  for (int frame = 0; frame < 40; ++frame) {
    ASSERT_FALSE(bombHitsShield(t.w, 0));
    t.w.alienBombs[0].y += 1.0;
  }
  EXPECT_EQ(t.w.shields.bricksStanding, 4008);
}

TEST_F(Built, AnAlienWipesItsWholeBoxOf33By33) {
  t.addAlien(120, 330);
  alienErodesShield(t.w, 0);
  // x 128 to 152, y 350 to 362: 25 x 13 bricks.
  EXPECT_EQ(t.w.shields.bricksStanding, 4008 - 25 * 13);
  EXPECT_FALSE(standing(152, 362));
  EXPECT_TRUE(standing(153, 362));
  EXPECT_TRUE(standing(152, 363));
  EXPECT_EQ(t.w.impacts.count(), 0);
}

TEST_F(Built, IntactMeansMoreThanHalfStanding) {
  // Bricks are only taken away here, so the counts must be tried downwards: 2005, then 2004, which
  // is exactly half of 4008 and not enough.
  auto keepStanding = [&](int n) {
    for (std::int32_t i = 0; i < t.w.shields.brickCount; ++i) {
      if (i >= n && t.w.shields.bricks[static_cast<std::size_t>(i)].alive == 1) eraseBrick(t.w, i);
    }
  };
  keepStanding(2005);
  EXPECT_TRUE(shieldsIntact(t.w));
  keepStanding(2004);
  EXPECT_FALSE(shieldsIntact(t.w));
}

TEST(Shields, NoneBuiltAreNotIntact) {
  TestWorld t;
  EXPECT_FALSE(shieldsIntact(t.w));
}

TEST_F(Built, DrawingLeavesYellowWhileABrickStandsAndErasingLeavesBlack) {
  setColor(t.w.screen, COLOR_WHITE);
  drawShields(t.w);
  EXPECT_EQ(t.w.screen.color, SHIELD_COLOR);
  EXPECT_EQ(t.w.screen.at(447, 381), SHIELD_COLOR);
  eraseShields(t.w);
  EXPECT_EQ(t.w.screen.color, COLOR_BLACK);
  EXPECT_EQ(t.w.screen.at(447, 381), COLOR_BLACK);
  EXPECT_EQ(t.w.shields.bricksStanding, 0);
  EXPECT_EQ(t.w.shields.brickCount, 4008);
  // White shows whether the draw sets a colour: with no brick standing it leaves the caller's,
  // though brickCount is still 4008.
  setColor(t.w.screen, COLOR_WHITE);
  drawShields(t.w);
  EXPECT_EQ(t.w.screen.color, COLOR_WHITE);
}

}  // namespace
}  // namespace zarnova
