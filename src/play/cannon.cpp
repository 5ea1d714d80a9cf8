// The cannon and its shots: moving, firing, the cannon's animation and
// timers, its return after a lost life, and flying shots. A shot is a single
// point, the top-left corner of its 3 x 7 sprite; it meets the aliens, the
// shields, the saucer and the boss in that order, and the first target that
// uses it up ends its tests.
#include "play/cannon.h"

#include "play/boss.h"
#include "play/effects.h"
#include "play/field.h"
#include "play/heading.h"
#include "play/levels.h"
#include "play/saucer.h"
#include "play/shields.h"
#include "play/sounds.h"
#include "world/world.h"

namespace zarnova {
namespace {

constexpr std::uint8_t CANNON_ANIMATION_FRAMES = 50;  // the cannon flips every 51 frames
constexpr double CANNON_LEFT_LIMIT = 0;               // moves left only while x - 5 > 0
constexpr double CANNON_RIGHT_LIMIT = 640;            // moves right only while x + 37 < 640
constexpr double CANNON_RIGHT_REACH = 37;

void appendShot(World& world, double x) {
  Entity shot;
  shot.x = x;
  shot.y = CANNON_TOP;
  shot.alive = 1;
  world.playerShots.append(shot);
}

bool inAlienBox(const Entity& alien, const Entity& shot) {
  return pointInBox(shot.x, shot.y, alien.x, alien.y, alien.x + ALIEN_HIT_SIZE,
                    alien.y + ALIEN_HIT_SIZE);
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
  fireCooldown(world.player) = FIRE_COOLDOWN;
}

void runPlayerShots(World& world) {
  EntityPool& shots = world.playerShots;
  walkPool(shots, [&](std::int32_t i) {
    shots[i].y -= 1;
    // not-bug: shot-leaves-untested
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

void updateCannon(World& world) {
  Entity& player = world.player;
  if (world.input.isHeld(GameKey::LEFT) && player.x - CANNON_STEP > CANNON_LEFT_LIMIT) {
    player.x -= CANNON_STEP;
  }
  if (world.input.isHeld(GameKey::RIGHT) && player.x + CANNON_RIGHT_REACH < CANNON_RIGHT_LIMIT) {
    player.x += CANNON_STEP;
  }
  if ((world.input.isHeld(GameKey::CTRL) || world.input.isHeld(GameKey::SPACE)) &&
      fireCooldown(player) == 0) {
    firePlayerShot(world);
  }
  if (cannonAnimationFrames(player) < CANNON_ANIMATION_FRAMES) {
    ++cannonAnimationFrames(player);
  } else {
    cannonAnimationFrames(player) = 0;
    world.playerFrame ^= 1;
  }
  if (fireCooldown(player) > 0) --fireCooldown(player);
  if (player.tripleShotTimer > 0) {
    --player.tripleShotTimer;
    if (player.tripleShotTimer == 0) player.tripleShot = 0;
  }
}

void updateRespawn(World& world) {
  if (world.respawnDelay == 0) return;
  --world.respawnDelay;
  if (world.respawnDelay != 0) return;
  Entity& player = world.player;
  player.x = CANNON_START_X;
  cannonAnimationFrames(player) = 0;
  fireCooldown(player) = 0;
  player.alive = 1;
  playSound(world, SND_PLAYER_ENTER);
}

void drawCannon(World& world) {
  if (world.player.alive != 1) return;
  const SpriteId image = world.playerFrame == 0 ? SPR_PLAYER_A : SPR_PLAYER_B;
  putSprite(world.screen, static_cast<float>(world.player.x), static_cast<float>(CANNON_TOP),
            world.images[image]);
}

bool inCannonBox(const World& world, double x, double y) {
  const double left = world.player.x;
  return pointInBox(x, y, left, CANNON_TOP, left + CANNON_WIDTH, CANNON_BOX_BOTTOM);
}

void loseLife(World& world) {
  if (world.lives > 0) {
    --world.lives;
    world.player.alive = 0;
    world.respawnDelay = RESPAWN_DELAY;
  } else {
    gameOver(world);
  }
}

void gameOver(World& world) {
  clearFieldForGameOver(world);
  world.gameState = STATE_TITLE;
}

}  // namespace zarnova
