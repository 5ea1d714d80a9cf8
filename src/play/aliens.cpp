// Spawning a wave and the per-frame life of every alien in it.
#include "play/aliens.h"

#include "base/random.h"
#include "play/shields.h"
#include "play/sounds.h"
#include "world/world.h"

namespace zarnova {
namespace {

std::uint8_t nextFireCountdown(World& world) {
  return static_cast<std::uint8_t>(rndInt(world.random, ALIEN_FIRE_RANGE) + 1);
}

// The frame in which an alien turns it does not move sideways.
void moveAlien(Entity& alien) {
  // Both limits are strict, so an alien turns at x 1 on the left and at x 607 on the right.
  // Turning also takes it down 32 pixels until it reaches y 448, twelve steps below the start row
  // 64; there 448 + 32 is no longer under 452, and it turns without descending.
  if (alienDirection(alien) == -1.0) {
    if (alien.x - 1 > ALIEN_LEFT_LIMIT) {
      alien.x -= 1;
    } else {
      if (alien.y + ALIEN_STEP_DOWN < ALIEN_LOWEST_STEP) alien.y += ALIEN_STEP_DOWN;
      alienDirection(alien) = 1.0;
    }
  } else if (alienDirection(alien) == 1.0) {
    if (alien.x + 1 < ALIEN_RIGHT_LIMIT) {
      alien.x += 1;
    } else {
      if (alien.y + ALIEN_STEP_DOWN < ALIEN_LOWEST_STEP) alien.y += ALIEN_STEP_DOWN;
      alienDirection(alien) = -1.0;
    }
  }
}

void dropBomb(World& world, const Entity& alien) {
  Entity bomb;
  bomb.x = alien.x + ALIEN_BOMB_OFFSET_X;
  bomb.y = alien.y;
  bomb.alive = 1;
  world.alienBombs.append(bomb);
  playSound(world, SND_ALIEN_FIRE);
}

}  // namespace

void spawnWave(World& world) {
  // Drawn once, before the loop, so the whole wave starts out in the same direction.
  const double direction = (rndInt(world.random, 2) >= 1) ? 1.0 : -1.0;
  world.aliens.clear();
  for (int slot = 1; slot <= ALIENS_PER_WAVE; ++slot) {
    Entity alien;
    alien.x = ALIEN_SPACING * slot;
    alien.y = ALIEN_START_Y;
    alien.alive = 1;
    alien.timer = ALIEN_ANIMATION_TIMER;
    // Levels 1 to 4 are themselves the type, while level 5 draws one for each alien. The type
    // indexes a table of four, so no other level may reach this line.
    const int type =
        (world.level == MIXED_LEVEL) ? rndInt(world.random, ALIEN_TYPES) + 1 : world.level;
    alien.sprites = ALIEN_SPRITES[static_cast<std::size_t>(type - 1)];
    alien.hitPoints = static_cast<std::uint8_t>(type);
    alien.frame = 0;
    alienDirection(alien) = direction;
    alienBombCountdown(alien) = nextFireCountdown(world);
    world.aliens.append(alien);
  }
}

void runAliens(World& world) {
  EntityPool& aliens = world.aliens;
  walkPool(aliens, [&](std::int32_t i) {
    Entity& alien = aliens[i];
    if (alien.timer > 0) {
      --alien.timer;
    } else {
      alien.timer = ALIEN_ANIMATION_TIMER;
      alien.frame ^= 1;
    }
    if (world.gameState == STATE_PLAYING) {
      moveAlien(alien);
      alienErodesShield(world, i);
      // The new countdown is already lowered in the frame of the drop, so a draw of 5 brings the
      // next bomb five frames later. The first draw, made in spawnWave, has no such head start: 5
      // there means the sixth frame of play.
      if (alienBombCountdown(alien) == 0) {
        dropBomb(world, alien);
        alienBombCountdown(alien) = nextFireCountdown(world);
      }
      // not-bug: alien-first-bomb
      if (alienBombCountdown(alien) > 0) --alienBombCountdown(alien);
    }
    putSprite(world.screen, static_cast<float>(alien.x), static_cast<float>(alien.y),
              world.images[alien.sprites[alien.frame]]);
  });
}

}  // namespace zarnova
