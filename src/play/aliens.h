// The alien formation: eight aliens a wave, each sweeping on its own, one
// pixel a frame, stepping down 32 pixels at the edges and dropping bombs.
#pragma once

#include <array>
#include <cstdint>

#include "gfx/sprites.h"
#include "state/entity.h"

namespace zarnova {

struct World;

constexpr int ALIENS_PER_WAVE = 8;
constexpr int ALIEN_SPACING = 64;  // start columns 64, 128, ..., 512
constexpr double ALIEN_START_Y = 64;
constexpr std::uint8_t ALIEN_ANIMATION_TIMER = 50;
constexpr double ALIEN_LEFT_LIMIT = 0;     // moves left only while x - 1 > 0
constexpr double ALIEN_RIGHT_LIMIT = 608;  // moves right only while x + 1 < 608
constexpr double ALIEN_STEP_DOWN = 32;
// not-bug: aliens-sweep-the-bottom
constexpr double ALIEN_LOWEST_STEP = 452;  // steps down only while y + 32 < 452
constexpr int ALIEN_FIRE_RANGE = 100;      // next bomb in 1 to 100 frames
constexpr double ALIEN_BOMB_OFFSET_X = 16;
constexpr int ALIEN_TYPES = 4;
constexpr int MIXED_LEVEL = 5;  // the wave whose types are drawn at random

// Frame A and frame B of alien types 1 to 4.
constexpr std::array<std::array<SpriteId, 2>, ALIEN_TYPES> ALIEN_SPRITES = {{
    {SPR_ALIEN1_A, SPR_ALIEN1_B},
    {SPR_ALIEN2_A, SPR_ALIEN2_B},
    {SPR_ALIEN3_A, SPR_ALIEN3_B},
    {SPR_ALIEN4_A, SPR_ALIEN4_B},
}};

// An alien's record: direction is +1 while it sweeps right and -1 while it
// sweeps left; fireTimer counts the frames to its next bomb.
inline double& alienDirection(Entity& alien) {
  return alien.direction;
}
inline std::uint8_t& alienBombCountdown(Entity& alien) {
  return alien.fireTimer;
}

void spawnWave(World& world);
// Animates and draws every alien; in play also moves it, lets it wipe the
// bricks it covers and drop its bombs.
void runAliens(World& world);

}  // namespace zarnova
