// Impacts (7 x 7 flashes where a shot or bomb struck) and explosions (32 x 32
// blasts where something was destroyed): they flicker between their two
// images for 50 frames and then vanish. Nothing collides with them.
#pragma once

#include <cstdint>

namespace zarnova {

struct World;

constexpr std::uint8_t EFFECT_LIFETIME = 50;

void addImpact(World& world, double x, double y);
void addExplosion(World& world, double x, double y);
void runImpacts(World& world);
void runExplosions(World& world);

}  // namespace zarnova
