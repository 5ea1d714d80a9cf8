// The boss's flight, bombs, brick wiping, contact with the cannon, the hits
// it takes, and its death sequence.
#include "play/boss.h"

#include <cmath>

#include "base/random.h"
#include "play/bombs.h"
#include "play/cannon.h"
#include "play/effects.h"
#include "play/field.h"
#include "play/heading.h"
#include "play/shields.h"
#include "play/sounds.h"
#include "world/world.h"

namespace zarnova {
namespace {

void dropBossBomb(World& world) {
  Entity& boss = world.boss;
  // The drop point keeps the boss's fractional position: such bombs slip
  // between shield rows.
  const double x = rndInt(world.random, static_cast<int>(BOSS_BODY_WIDTH)) + boss.x;
  const double y = rndInt(world.random, static_cast<int>(BOSS_BODY_HEIGHT)) + boss.y;
  Entity bomb;
  bomb.x = x;
  bomb.y = y;
  bomb.alive = 1;
  world.alienBombs.append(bomb);
  playSound(world, SND_ALIEN_FIRE);
  bossBombCountdown(boss) = static_cast<std::uint8_t>(rndInt(world.random, BOSS_BOMB_RANGE) + 1);
}

// The boss's position can be fractional, so it is rounded and only has to come within one step of
// the target, not land on it.
bool targetReached(const Entity& boss) {
  return distanceBetween(roundHalfEven(boss.x), roundHalfEven(boss.y), boss.targetX,
                         boss.targetY) <= boss.speed;
}

}  // namespace

bool bossDying(const World& world) {
  return world.boss.alive == 1 && bossHasFallen(world.boss);
}

void startBoss(World& world) {
  Entity& boss = world.boss;
  boss.x = BOSS_START_X;
  boss.y = BOSS_START_Y;
  boss.targetX = BOSS_FIRST_TARGET_X;
  boss.targetY = BOSS_FIRST_TARGET_Y;
  headingDegrees(boss) =
      headingTo(static_cast<std::int32_t>(BOSS_START_X), static_cast<std::int32_t>(BOSS_START_Y),
                boss.targetX, boss.targetY);
  boss.hitPoints = BOSS_HIT_POINTS;
  bossBombCountdown(boss) = BOSS_FIRST_BOMB;
  boss.speed = BOSS_SPEED;
  boss.alive = 1;
}

// The target is the boss's top-left corner: x is at most 434, which keeps the right edge at 434 +
// 205 = 639, and y stays below yRange. The heading is worked out only when a target is set, so the
// two must change together.
void retargetBoss(World& world, int yRange) {
  Entity& boss = world.boss;
  boss.targetX = rndInt(world.random, BOSS_TARGET_X_RANGE);
  boss.targetY = rndInt(world.random, yRange);
  headingDegrees(boss) =
      headingTo(roundHalfEven(boss.x), roundHalfEven(boss.y), boss.targetX, boss.targetY);
}

void runBoss(World& world) {
  Entity& boss = world.boss;
  if (boss.alive != 1) return;
  stepAlongHeading(boss);
  putSprite(world.screen, static_cast<float>(boss.x), static_cast<float>(boss.y),
            world.images[SPR_BOSS]);
  testBossAgainstShields(world);
  testBossAgainstPlayer(world);
  if (boss.alive != 1) return;  // the touch ended the game
  if (targetReached(boss)) retargetBoss(world, BOSS_ROAM_Y_RANGE);
  // From the fall on, fireTimer holds the frames of explosions left. Going on to the bomb
  // countdown would shorten the death sequence and drop bombs from a falling boss.
  if (bossHasFallen(boss)) return;
  // Lowered before the check, so a countdown of 1 drops its bomb in the next frame, and the 254
  // set by startBoss in the 254th.
  if (bossBombCountdown(boss) > 0) --bossBombCountdown(boss);
  if (bossBombCountdown(boss) == 0) dropBossBomb(world);
}

void testBossAgainstShields(World& world) {
  const Entity& boss = world.boss;
  if (eraseBricksIn(world, boss.x, boss.y, boss.x + BOSS_BODY_WIDTH, boss.y + BOSS_BODY_HEIGHT)) {
    retargetBoss(world, BOSS_RETREAT_Y_RANGE);
  }
}

// not-bug: dying-boss-takes-a-life
bool testBossAgainstPlayer(World& world) {
  // After a lost life the cannon is not alive until updateRespawn brings it back, so a boss still
  // overlapping its place does not take a life every frame.
  if (world.player.alive == 0) return false;
  const Entity& boss = world.boss;
  // not-bug: boss-contact-both-sides
  const bool contact = std::abs(world.player.x - boss.x) < BOSS_BODY_WIDTH &&
                       std::abs(CANNON_TOP - boss.y) < BOSS_BODY_HEIGHT;
  // The distance is taken between top edges, and the limit itself is outside: with the cannon at
  // 420, a boss at y 260 does not touch it, and one at 261 does.
  if (!contact) return false;
  retargetBoss(world, BOSS_RETREAT_Y_RANGE);
  loseLife(world);
  return true;
}

bool testShotAgainstBoss(World& world, std::int32_t shotIndex) {
  Entity& boss = world.boss;
  if (boss.alive != 1) return false;
  Entity& shot = world.playerShots[shotIndex];
  const bool hit = pointInBox(shot.x, shot.y, boss.x, boss.y, boss.x + BOSS_SHOT_WIDTH,
                              boss.y + BOSS_BODY_HEIGHT);
  if (!hit) return false;
  // not-bug: boss-shot-retired
  shot.alive = 0;
  // A fallen boss still uses up shots and shows impacts but takes no damage: its hit points are 0,
  // and another subtraction would wrap the unsigned byte to 254.
  if (!bossHasFallen(boss)) {
    boss.hitPoints -= BOSS_DAMAGE_PER_HIT;
    // The test is for exactly 0, so the damage must divide the starting hit points: 100 / 2 gives
    // fifty hits, while steps of 3 would go from 1 to 254.
    if (boss.hitPoints == 0) {
      boss.speed = 0;  // it falls: bossHasFallen from now on
      bossDeathCountdown(boss) = BOSS_DEATH_FRAMES;
    }
  }
  addImpact(world, roundHalfEven(shot.x), roundHalfEven(shot.y));
  return true;
}

void runBossDeathSequence(World& world) {
  Entity& boss = world.boss;
  // One explosion is added in each of 255 calls; the next call finds 0, clears the field and
  // declares the victory.
  if (bossDeathCountdown(boss) > 0) {
    --bossDeathCountdown(boss);
    const double x = rndInt(world.random, static_cast<int>(BOSS_BODY_WIDTH)) + boss.x;
    const double y = rndInt(world.random, static_cast<int>(BOSS_BODY_HEIGHT)) + boss.y;
    addExplosion(world, x, y);
  } else {
    clearFieldForVictory(world);
    world.gameState = STATE_VICTORY;
  }
}

}  // namespace zarnova
