// Drawing and ageing impacts and explosions: image A on an even timer, B on an
// odd one, so a 50-frame life shows A, B, A, ... and ends on B.
#include "play/effects.h"

#include "world/world.h"

namespace zarnova {
namespace {

void append(EntityPool& pool, double x, double y) {
  Entity effect;
  effect.x = x;
  effect.y = y;
  effect.timer = EFFECT_LIFETIME;
  effect.alive = 1;
  pool.append(effect);
}

void runEffects(World& world, EntityPool& pool, SpriteId evenImage, SpriteId oddImage) {
  walkPool(pool, [&](std::int32_t i) {
    Entity& effect = pool[i];
    const SpriteId image = (effect.timer % 2 == 0) ? evenImage : oddImage;
    putSprite(world.screen, static_cast<float>(effect.x), static_cast<float>(effect.y),
              world.images[image]);
    --effect.timer;
    if (effect.timer == 0) pool.removeAt(i);
  });
}

}  // namespace

void addImpact(World& world, double x, double y) {
  append(world.impacts, x, y);
}

void addExplosion(World& world, double x, double y) {
  append(world.explosions, x, y);
}

void runImpacts(World& world) {
  runEffects(world, world.impacts, SPR_IMPACT_A, SPR_IMPACT_B);
}

void runExplosions(World& world) {
  runEffects(world, world.explosions, SPR_BLAST_A, SPR_BLAST_B);
}

}  // namespace zarnova
