// The boss of the sixth level: it flies between random points, bombs from
// anywhere on its body, wipes the bricks it covers, takes the cannon when it
// comes close, and falls after fifty hits.
#pragma once

#include <cstdint>

#include "state/entity.h"

namespace zarnova {

struct World;

constexpr double BOSS_START_X = 218;
constexpr double BOSS_START_Y = -160;  // just above the screen
constexpr std::int32_t BOSS_FIRST_TARGET_X = 218;
constexpr std::int32_t BOSS_FIRST_TARGET_Y = 240;
constexpr std::uint8_t BOSS_SPEED = 1;
// not-bug: boss-hit-points
constexpr std::uint8_t BOSS_HIT_POINTS = 100;
constexpr std::uint8_t BOSS_DAMAGE_PER_HIT = 2;
constexpr std::uint8_t BOSS_FIRST_BOMB = 254;
constexpr int BOSS_BOMB_RANGE = 243;  // next bomb in 1 to 243 frames
constexpr std::uint8_t BOSS_DEATH_FRAMES = 255;
constexpr int BOSS_TARGET_X_RANGE = 435;
constexpr int BOSS_ROAM_Y_RANGE = 320;     // after reaching a target
constexpr int BOSS_RETREAT_Y_RANGE = 190;  // after touching a brick or the cannon
constexpr double BOSS_BODY_WIDTH = 205;
constexpr double BOSS_BODY_HEIGHT = 160;
// not-bug: boss-shot-box
// Shots hit the boss up to 250 pixels right of its left edge, wider than the
// 205-pixel picture.
constexpr double BOSS_SHOT_WIDTH = 250;

void startBoss(World& world);
void retargetBoss(World& world, int yRange);
void runBoss(World& world);
void testBossAgainstShields(World& world);
// Returns whether the boss took the cannon.
bool testBossAgainstPlayer(World& world);
// Returns whether the shot hit the boss (it is then retired, not removed).
bool testShotAgainstBoss(World& world, std::int32_t shotIndex);
// One frame of the fallen boss's explosions, then the victory clean-up.
void runBossDeathSequence(World& world);
bool bossDying(const World& world);

// The boss's record: speed is BOSS_SPEED while it flies and 0 once it has
// fallen; fireTimer counts the frames to its next bomb while it flies, then
// the frames of explosions left after its fall. Its heading is
// headingDegrees (play/heading.h).
inline bool bossHasFallen(const Entity& boss) {
  return boss.speed == 0;
}
inline std::uint8_t& bossBombCountdown(Entity& boss) {
  return boss.fireTimer;
}
inline std::uint8_t& bossDeathCountdown(Entity& boss) {
  return boss.fireTimer;
}

}  // namespace zarnova
