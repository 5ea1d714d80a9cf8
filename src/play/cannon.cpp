// Firing and flying shots. A shot is a single point, the top-left corner of
// its 3 x 7 sprite; it meets the aliens, the shields, the saucer and the boss
// in that order, and the first target that uses it up ends its tests.
#include "play/cannon.h"

#include "hazards/boss.h"
#include "hazards/saucer.h"
#include "play/effects.h"
#include "play/heading.h"
#include "play/levels.h"
#include "play/shields.h"
#include "sound/sounds.h"
#include "world.h"

namespace zarnova {
namespace {

void appendShot(World& world, double x) {
  Entity shot;
  shot.x = x;
  shot.y = CANNON_TOP;
  shot.alive = 1;
  world.playerShots.append(shot);
}

bool inAlienBox(const Entity& alien, const Entity& shot) {
  return alien.x <= shot.x && shot.x <= alien.x + ALIEN_HIT_SIZE && alien.y <= shot.y &&
         shot.y <= alien.y + ALIEN_HIT_SIZE;
}

// Whether the shot at this index is still flying after a test: not removed
// (the index then holds the next shot or nothing), not retired, and its pool
// not emptied by a level advance.
bool stillInPlay(const World& world, std::int32_t index, bool usedUp) {
  return !usedUp && index < world.playerShots.count() && world.playerShots[index].alive == 1;
}

}  // namespace

void firePlayerShot(World& world) {
  playSound(world, SND_PLAYER_FIRE);
  const double playerX = world.player.x;
  appendShot(world, playerX + SHOT_MUZZLE_OFFSET);
  if (world.player.tripleShot == 1) {
    appendShot(world, playerX);
    appendShot(world, playerX + CANNON_WIDTH);
  }
  world.player.fireTimer = FIRE_COOLDOWN;
}

void updatePlayerShots(World& world) {
  EntityPool& shots = world.playerShots;
  walkPool(shots, [&](std::int32_t i) {
    shots[i].y -= 1;
    if (shots[i].y < SHOT_TOP_BOUND) {
      shots.removeAt(i);
      return;
    }
    if (!stillInPlay(world, i, testShotAgainstAliens(world, i))) return;
    if (!stillInPlay(world, i, shotHitsShield(world, i))) return;
    if (!stillInPlay(world, i, testShotAgainstSaucer(world, i))) return;
    testShotAgainstBoss(world, i);
  });
}

void drawPlayerShots(World& world) {
  const EntityPool& shots = world.playerShots;
  for (std::int32_t i = 0; i < shots.count(); ++i) {
    if (shots[i].alive != 1) continue;
    putSprite(world.screen, static_cast<float>(shots[i].x), static_cast<float>(shots[i].y),
              world.images[SPR_PLAYER_SHOT]);
  }
}

bool testShotAgainstAliens(World& world, std::int32_t shotIndex) {
  EntityPool& aliens = world.aliens;
  const Entity shot = world.playerShots[shotIndex];
  for (std::int32_t a = 0; a < aliens.count(); ++a) {
    Entity& alien = aliens[a];
    if (!inAlienBox(alien, shot)) continue;
    --alien.hitPoints;
    if (alien.hitPoints == 0) {
      const double ex = roundHalfEven(alien.x);
      const double ey = roundHalfEven(alien.y);
      aliens.removeAt(a);
      addExplosion(world, ex, ey);
      playSound(world, SND_EXPLOSION);
      if (aliens.empty()) advanceLevel(world);
      return false;
    }
    addImpact(world, shot.x, shot.y);
    world.playerShots.removeAt(shotIndex);
    return true;
  }
  return false;
}

}  // namespace zarnova
