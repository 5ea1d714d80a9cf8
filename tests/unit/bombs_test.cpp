// Bombs against the cannon, the bottom bound, lost lives and the end of a game.
#include "play/bombs.h"

#include <gtest/gtest.h>

#include "play/shields.h"
#include "shell/main_loop.h"
#include "test_world.h"

namespace zarnova {
namespace {

using test::TestWorld;

// Places bombs, shots and aliens by hand in a fresh world and checks what a bomb does to the
// cannon and to the game. The first tests call runAlienBombs alone, which lets bombs fall, removes
// those past the bottom and tests the rest against the cannon. Tests that span the loss and return
// of the cannon use runPass, since the respawn delay set by a hit runs down over whole frames.
TEST(BombAgainstCannon, HitsOnTheInclusiveBoundsOfTheBox) {
  struct Case {
    double x;
    double y;  // after the frame's fall
    bool hit;
  };
  // The cannon at x 320: its box is x 320 to 352, y 420 to 452.
  const Case cases[] = {{320, 420, true},  {352, 452, true},  {336, 436, true}, {352.5, 430, false},
                        {319, 430, false}, {336, 419, false}, {336, 453, false}};
  for (const Case& c : cases) {
    TestWorld t;
    // The bomb falls one row before it is tested, so it starts one row above the wanted position.
    t.addBomb(c.x, c.y - 1);
    runAlienBombs(t.w);
    EXPECT_EQ(t.w.lives, c.hit ? 2 : 3) << c.x << "," << c.y;
    EXPECT_EQ(t.w.player.alive, c.hit ? 0 : 1);
  }
}

TEST(BombFall, AtRow460ItStaysAndIsDrawnBelowItIsGoneBeforeAnyTest) {
  TestWorld t;
  // Moves the cannon's box to x 0 to 32, out of the way of the bomb at x 100.
  t.w.player.x = 0;
  t.addBomb(100, 459);
  runAlienBombs(t.w);
  ASSERT_EQ(t.w.alienBombs.count(), 1);
  EXPECT_EQ(t.w.alienBombs[0].y, 460);
  runAlienBombs(t.w);
  EXPECT_EQ(t.w.alienBombs.count(), 0);
}

TEST(BombAgainstCannon, AHitWithALifeLeftExplodesAndStartsTheRespawn) {
  TestWorld t;
  t.w.player.x = 320.5;
  t.addBomb(330, 430);
  runAlienBombs(t.w);
  EXPECT_EQ(t.w.respawnDelay, 50);
  EXPECT_EQ(t.w.alienBombs.count(), 0);
  ASSERT_EQ(t.w.explosions.count(), 1);
  EXPECT_EQ(t.w.explosions[0].x, 320);  // rounded, halves to even
  EXPECT_EQ(t.w.explosions[0].y, 420);
  EXPECT_EQ(t.sounds(), std::vector<SoundId>{SND_EXPLOSION});
}

// Both bombs end inside the box, but the first hit clears the cannon's alive flag, and a cannon
// that is away cannot be hit again.
TEST(BombAgainstCannon, TwoBombsInOneFrameCostOneLife) {
  TestWorld t;
  t.addBomb(330, 430);
  t.addBomb(335, 430);
  runAlienBombs(t.w);
  EXPECT_EQ(t.w.lives, 2);
  EXPECT_EQ(t.w.alienBombs.count(), 1);  // the second fell through
}

TEST(BombAgainstCannon, TheLastCannonLostEndsTheGameWithoutExplosionOrSound) {
  TestWorld t;
  buildShields(t.w);
  // Lives count the cannons in reserve, so at 0 the one on the field is the last, and losing it
  // must not take the count below 0.
  t.w.lives = 0;
  t.addBomb(100, 100);
  t.addBomb(330, 430);
  t.addBomb(200, 100);
  t.addAlien(100, 64);
  t.addShot(10, 300);
  runAlienBombs(t.w);
  EXPECT_EQ(t.w.gameState, STATE_TITLE);
  EXPECT_EQ(t.w.alienBombs.count(), 0);
  EXPECT_EQ(t.w.aliens.count(), 0);
  EXPECT_EQ(t.w.playerShots.count(), 0);
  EXPECT_EQ(t.w.shields.bricksStanding, 0);
  EXPECT_EQ(t.w.explosions.count(), 0);
  EXPECT_TRUE(t.sounds().empty());
  EXPECT_EQ(t.w.lives, 0);
  // The pass ended with the game: the third bomb, still in storage, never fell.
  EXPECT_EQ(t.w.alienBombs[2].y, 100);
}

TEST(GameOver, TheRestOfTheFrameStillRunsOverTheEmptiedField) {
  TestWorld t;
  t.w.lives = 0;
  t.addBomb(330, 430);
  Entity blast;
  blast.x = 10;
  blast.y = 10;
  blast.timer = 20;
  blast.alive = 1;
  // Unlike aliens, bombs and shots, a running explosion outlives the end of the game.
  t.w.explosions.append(blast);
  t.platform.pass = 1;
  runPass(t.w, t.platform.readInput());
  EXPECT_EQ(t.w.gameState, STATE_TITLE);
  ASSERT_EQ(t.w.explosions.count(), 1);
  EXPECT_EQ(t.w.explosions[0].timer, 19);  // drawn and aged in that frame
}

TEST(Respawn, TheCannonReturnsInThe50thFrameAfterTheLoss) {
  TestWorld t;
  t.addBomb(330, 430);
  t.platform.pass = 1;
  runPass(t.w, t.platform.readInput());  // frame F: the cannon is lost
  ASSERT_EQ(t.w.player.alive, 0);
  // Away from the middle, so that the x of 320 checked below proves the return resets the
  // position.
  t.w.player.x = 100;
  for (int frame = 1; frame < 50; ++frame) {
    runPass(t.w, t.platform.readInput());
    ASSERT_EQ(t.w.player.alive, 0) << frame;
  }
  // Empties the record of sounds, which still holds the explosion from frame F.
  t.sounds();
  runPass(t.w, t.platform.readInput());
  EXPECT_EQ(t.w.player.alive, 1);
  EXPECT_EQ(t.w.player.x, 320);
  EXPECT_EQ(t.sounds(), std::vector<SoundId>{SND_PLAYER_ENTER});
}

TEST(Respawn, ATripleShotPausesWhileTheCannonIsAwayAndResumes) {
  TestWorld t;
  t.w.player.tripleShot = 1;
  t.w.player.tripleShotTimer = 100;
  t.addBomb(330, 430);
  t.platform.pass = 1;
  runPass(t.w, t.platform.readInput());
  // Read after the loss, so the test does not depend on whether that frame still took one off the
  // timer.
  const std::uint8_t left = t.w.player.tripleShotTimer;
  for (int frame = 0; frame < 50; ++frame)
    runPass(t.w, t.platform.readInput());
  EXPECT_EQ(t.w.player.alive, 1);
  EXPECT_EQ(t.w.player.tripleShotTimer, left);
  EXPECT_EQ(t.w.player.tripleShot, 1);
  runPass(t.w, t.platform.readInput());
  // The cannon returns in the 50th pass with the timer untouched; the count goes on only in the
  // 51st.
  EXPECT_EQ(t.w.player.tripleShotTimer, left - 1);
}

TEST(Respawn, BombsFallThroughTheEmptyPlaceWithoutRestartingTheDelay) {
  TestWorld t;
  t.w.player.alive = 0;
  t.w.respawnDelay = 30;
  t.addBomb(330, 430);
  runAlienBombs(t.w);
  EXPECT_EQ(t.w.alienBombs.count(), 1);
  // A new hit would have set this back to 50.
  EXPECT_EQ(t.w.respawnDelay, 30);
  EXPECT_EQ(t.w.lives, 3);
}

}  // namespace
}  // namespace zarnova
