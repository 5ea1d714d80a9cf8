// The saucer's crossing, its destruction, and the capsule's fall and catch.
#include "play/saucer.h"

#include "base/random.h"
#include "play/bombs.h"
#include "play/cannon.h"
#include "play/effects.h"
#include "play/heading.h"
#include "play/sounds.h"
#include "world/world.h"

namespace zarnova {
namespace {

// The saucer's and the capsule's shared flicker: count down, then flip.
void animate(Entity& flier) {
  // From 10, ten calls bring the timer down to 0 and the eleventh flips the frame and reloads it.
  if (flier.timer > 0) {
    --flier.timer;
  } else {
    flier.timer = FLIER_ANIMATION_TIMER;
    flier.frame ^= 1;
  }
}

// There is one capsule record, so a capsule still falling when the next saucer is shot down is
// overwritten and starts again from the top.
void releaseCapsule(World& world, double x) {
  Entity& capsule = world.capsule;
  capsule.alive = 1;
  capsule.timer = FLIER_ANIMATION_TIMER;
  capsule.frame = 0;
  capsule.x = x;
  capsule.y = SAUCER_TOP;
}

void grantPowerUp(World& world) {
  // The roll comes before the lives are looked at, so a 1 at 255 lives uses up the capsule and
  // grants nothing.
  if (rndInt(world.random, 2) == 0) {
    world.player.tripleShot = 1;
    // Set, not added to: a second catch restarts the count at 255 instead of overflowing the byte.
    world.player.tripleShotTimer = TRIPLE_SHOT_FRAMES;
  } else if (world.lives < MAX_LIVES) {
    // A full byte of lives stays full rather than wrapping round to none.
    ++world.lives;
  }
}

}  // namespace

// Nothing here asks whether a saucer is already flying; a call during a crossing restarts it from
// an edge. The record's y is left alone, since drawing and hit test both use SAUCER_TOP.
void spawnSaucer(World& world) {
  Entity& saucer = world.saucer;
  if (rndInt(world.random, 2) == 1) {
    saucer.x = SAUCER_LEFT_START;
    saucerDirection(saucer) = 1.0;
  } else {
    saucer.x = SAUCER_RIGHT_START;
    saucerDirection(saucer) = -1.0;
  }
  saucer.timer = FLIER_ANIMATION_TIMER;
  saucer.frame = 0;
  saucer.alive = 1;
  playSound(world, SND_SAUCER);
}

void moveSaucer(World& world) {
  Entity& saucer = world.saucer;
  if (saucer.alive != 1) return;
  // The exact comparison works because spawnSaucer stores exactly 1.0 or -1.0.
  if (saucerDirection(saucer) == 1.0) {
    saucer.x += SAUCER_SPEED;
    // Flying right from 0, the saucer is still alive at 640 and retires at 642, on its 321st move;
    // flying left it retires on reaching 0, on its 320th.
    if (saucer.x > SAUCER_RIGHT_START) saucer.alive = 0;
  } else {
    saucer.x -= SAUCER_SPEED;
    if (saucer.x <= SAUCER_LEFT_START) saucer.alive = 0;
  }
}

void animateSaucer(World& world) {
  if (world.saucer.alive == 1) animate(world.saucer);
}

void drawSaucer(World& world) {
  const Entity& saucer = world.saucer;
  if (saucer.alive != 1) return;
  const SpriteId image = saucer.frame == 0 ? SPR_SAUCER_A : SPR_SAUCER_B;
  putSprite(world.screen, static_cast<float>(saucer.x), static_cast<float>(SAUCER_TOP),
            world.images[image]);
}

bool testShotAgainstSaucer(World& world, std::int32_t shotIndex) {
  Entity& saucer = world.saucer;
  if (saucer.alive != 1) return false;
  const Entity& shot = world.playerShots[shotIndex];
  const bool hit =
      pointInBox(shot.x, shot.y, saucer.x, SAUCER_TOP, saucer.x + SAUCER_WIDTH, SAUCER_BOTTOM);
  if (!hit) return false;
  const double ex = roundHalfEven(saucer.x);
  saucer.alive = 0;
  addExplosion(world, ex, SAUCER_TOP);
  playSound(world, SND_EXPLOSION);
  // From here shotIndex no longer stands for this shot; the true result tells the caller so.
  world.playerShots.removeAt(shotIndex);
  releaseCapsule(world, ex);
  return true;
}

void updateCapsule(World& world) {
  Entity& capsule = world.capsule;
  if (capsule.alive != 1) return;
  capsule.y += 1;
  // Tested before the catch, so a capsule reaching row 480 is lost even if the cannon is there.
  if (capsule.y >= CAPSULE_LOST_ROW) {
    capsule.alive = 0;
    return;
  }
  const bool caught = world.player.alive == 1 && inCannonBox(world, capsule.x, capsule.y);
  if (!caught) return;
  playSound(world, SND_PICKUP);
  capsule.alive = 0;
  grantPowerUp(world);
}

void animateCapsule(World& world) {
  if (world.capsule.alive == 1) animate(world.capsule);
}

void drawCapsule(World& world) {
  const Entity& capsule = world.capsule;
  if (capsule.alive != 1) return;
  const SpriteId image = capsule.frame == 0 ? SPR_CAPSULE_A : SPR_CAPSULE_B;
  // Unlike the saucer, the capsule is drawn at its own y, which updateCapsule advances.
  putSprite(world.screen, static_cast<float>(capsule.x), static_cast<float>(capsule.y),
            world.images[image]);
}

}  // namespace zarnova
