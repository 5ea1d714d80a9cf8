// Bombs fall one pixel a frame, meet the cannon's box, then the shields.
#include "play/bombs.h"

#include "play/cannon.h"
#include "play/effects.h"
#include "play/field.h"
#include "play/heading.h"
#include "play/shields.h"
#include "play/sounds.h"
#include "world/world.h"

namespace zarnova {

void runAlienBombs(World& world) {
  EntityPool& bombs = world.alienBombs;
  walkPool(bombs, [&](std::int32_t i) {
    bombs[i].y += 1.0;
    if (bombs[i].y > BOMB_BOTTOM_BOUND) {
      bombs.removeAt(i);
      return;
    }
    // The test may remove this bomb, and index i then names another bomb or none. An unchanged
    // count shows that it is still there to meet the shields.
    const std::int32_t before = bombs.count();
    testBombAgainstPlayer(world, i);
    // A game over empties the pool, which ends the walk.
    if (bombs.count() == before) bombHitsShield(world, i);
  });
}

void drawAlienBombs(World& world) {
  const EntityPool& bombs = world.alienBombs;
  for (std::int32_t i = 0; i < bombs.count(); ++i) {
    if (bombs[i].alive != 1) continue;
    putSprite(world.screen, static_cast<float>(bombs[i].x), static_cast<float>(bombs[i].y),
              world.images[SPR_BOMB]);
  }
}

bool testBombAgainstPlayer(World& world, std::int32_t bombIndex) {
  // loseLife clears alive when it takes a life, so a second bomb reaching the cannon in the same
  // walk costs nothing more.
  if (world.player.alive == 0) return false;
  const Entity& bomb = world.alienBombs[bombIndex];
  if (!inCannonBox(world, bomb.x, bomb.y)) return false;
  // With no life in reserve, loseLife ends the game and empties the field, so only the other case
  // removes the bomb here.
  if (world.lives > 0) {
    addExplosion(world, roundHalfEven(world.player.x), CANNON_TOP);
    playSound(world, SND_EXPLOSION);
    world.alienBombs.removeAt(bombIndex);
  }
  loseLife(world);
  return true;
}

}  // namespace zarnova
