// The flying saucer that now and then crosses the top of the field, and the
// power-up capsule it drops when shot down: a triple shot or an extra life.
#pragma once

#include <cstdint>

#include "state/entity.h"

namespace zarnova {

struct World;

constexpr int SAUCER_ROLL_RANGE = 100;  // one chance in 100 per frame of play
constexpr int SAUCER_ROLL_HIT = 1;
constexpr double SAUCER_TOP = 5;
constexpr double SAUCER_WIDTH = 48;
constexpr double SAUCER_BOTTOM = 31;  // shots hit it from row 5 to row 31
constexpr double SAUCER_SPEED = 2;
constexpr double SAUCER_LEFT_START = 0;
constexpr double SAUCER_RIGHT_START = 640;
constexpr std::uint8_t FLIER_ANIMATION_TIMER = 10;  // saucer and capsule flip every 11 frames
constexpr double CAPSULE_LOST_ROW = 480;
constexpr std::uint8_t TRIPLE_SHOT_FRAMES = 255;
constexpr std::uint8_t MAX_LIVES = 255;

// The saucer's record: direction is +1 while it flies right, -1 while it
// flies left.
inline double& saucerDirection(Entity& saucer) {
  return saucer.direction;
}

void spawnSaucer(World& world);
void moveSaucer(World& world);
// The saucer's and the capsule's flicker: each flips its picture every 11
// frames while it flies.
void animateSaucer(World& world);
void drawSaucer(World& world);
// Returns whether the shot hit the saucer (and was removed).
bool testShotAgainstSaucer(World& world, std::int32_t shotIndex);
void updateCapsule(World& world);
void animateCapsule(World& world);
void drawCapsule(World& world);

}  // namespace zarnova
