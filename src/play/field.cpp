// Emptying the field. Retired flashes and blasts stay in their pools, never
// drawn again; a new game drops them once there are many (see startNewGame).
#include "play/field.h"

#include "play/shields.h"
#include "world/world.h"

namespace zarnova {
namespace {

void removeCapsule(World& world) {
  world.capsule.alive = 0;
}

void removeSaucer(World& world) {
  world.saucer.alive = 0;
}

void removeBoss(World& world) {
  world.boss.alive = 0;
}

void removeCannon(World& world) {
  world.player.alive = 0;
}

// not-bug: retired-effects-stay
// Every record of the pool is retired: it vanishes at once and is never drawn
// again, but stays in the pool.
void retireAll(EntityPool& pool) {
  for (std::int32_t i = 0; i < pool.count(); ++i)
    pool[i].alive = 0;
}

void retireEffects(World& world) {
  retireAll(world.explosions);
  retireAll(world.impacts);
}

}  // namespace

void clearPlayerShots(World& world) {
  world.playerShots.clear();
}

void clearAlienBombs(World& world) {
  world.alienBombs.clear();
}

void clearEnemies(World& world) {
  world.aliens.clear();
  removeSaucer(world);
  removeBoss(world);
}

void clearFieldForGameOver(World& world) {
  clearAlienBombs(world);
  clearEnemies(world);
  clearPlayerShots(world);
  eraseShields(world);
  removeCapsule(world);
  clearScreen(world.screen);
}

void clearFieldForTitle(World& world) {
  clearPlayerShots(world);
  clearAlienBombs(world);
  eraseShields(world);
  removeCapsule(world);
  clearEnemies(world);
  removeCannon(world);
  retireEffects(world);
  clearScreen(world.screen);
}

void clearFieldForVictory(World& world) {
  clearPlayerShots(world);
  clearAlienBombs(world);
  eraseShields(world);
  removeCapsule(world);
  removeSaucer(world);
  removeBoss(world);
  removeCannon(world);
  retireEffects(world);
  clearScreen(world.screen);
}

void clearFieldForNextLevel(World& world) {
  clearAlienBombs(world);
  clearPlayerShots(world);
  eraseShields(world);
  removeCapsule(world);
  removeSaucer(world);
  clearScreen(world.screen);
}

void clearFieldForLevelJump(World& world) {
  eraseShields(world);
  clearScreen(world.screen);
}

}  // namespace zarnova
