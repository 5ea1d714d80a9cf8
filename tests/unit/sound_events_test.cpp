// Which events play which sound, and which play none.
#include <gtest/gtest.h>

#include "play/bombs.h"
#include "play/boss.h"
#include "play/cannon.h"
#include "play/shields.h"
#include "play/sounds.h"
#include "test_world.h"

namespace zarnova {
namespace {

using test::TestWorld;

// Runs each row in its own world: act sets the scene and steps the rules once, or ten times for
// the boss's death, and sounds() must still be empty afterwards. The event text names the row that
// failed.
TEST(SoundEvents, SilentEventsPlayNothing) {
  struct Case {
    const char* event;
    void (*act)(TestWorld&);
  };
  const Case cases[] = {
      {"a wounded alien",
       [](TestWorld& t) {
         // The shot lies 10 to the right of the alien's position and 11 below it.
         t.addAlien(100, 200, 3);
         t.addShot(110, 211);
         runPlayerShots(t.w);
       }},
      {"a shield hit",
       [](TestWorld& t) {
         buildShields(t.w);
         t.addShot(140, 361);
         runPlayerShots(t.w);
       }},
      {"a hit on the boss",
       [](TestWorld& t) {
         startBoss(t.w);
         t.w.boss.y = 100;
         t.addShot(300, 201);
         runPlayerShots(t.w);
       }},
      {"the boss touching the cannon",
       [](TestWorld& t) {
         startBoss(t.w);
         t.w.boss.y = 300;
         t.w.boss.x = 300;
         testBossAgainstPlayer(t.w);
       }},
      {"the end of a game",
       [](TestWorld& t) {
         t.w.lives = 0;
         t.addBomb(330, 430);
         runAlienBombs(t.w);
       }},
      {"the boss's death explosions",
       [](TestWorld& t) {
         startBoss(t.w);
         // Speed and fire timer are set by hand after startBoss, so the ten steps below start from
         // fixed values.
         t.w.boss.speed = 0;
         t.w.boss.fireTimer = 255;
         for (int i = 0; i < 10; ++i)
           runBossDeathSequence(t.w);
       }},
  };
  for (const Case& c : cases) {
    // A fresh world for each row keeps a sound from one event from counting against the next.
    TestWorld t;
    c.act(t);
    EXPECT_TRUE(t.sounds().empty()) << c.event;
  }
}

// Volume 0 has to show up as a master volume of 0 while the shot still records its sound, so
// silence must not come from skipping the start of a sound.
TEST(SoundEvents, VolumeZeroStillStartsEverySound) {
  TestWorld t;
  t.w.sfxVolume = 0;
  applyVolume(t.w);
  firePlayerShot(t.w);
  EXPECT_EQ(t.sound.masterVolume, 0);
  EXPECT_EQ(t.sounds(), std::vector<SoundId>{SND_PLAYER_FIRE});
}

TEST(SoundFiles, SitInTheHangokFolderWithThisSystemsSeparator) {
  EXPECT_EQ(soundPath(SND_PLAYER_FIRE), "hangok/jatlo.wav");
  EXPECT_EQ(soundPath(SND_SAUCER), "hangok/ufojon.mp3");
}

}  // namespace
}  // namespace zarnova
