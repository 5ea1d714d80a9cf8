// The player's cannon and its shots: moving, firing, its return after a lost
// life, the shots' climb, the order in which a shot meets its targets, and a
// shot against the aliens.
#pragma once

#include <cstdint>

namespace zarnova {

struct World;

constexpr double CANNON_TOP = 420;
constexpr double CANNON_WIDTH = 32;
constexpr double CANNON_START_X = 320;
constexpr double CANNON_STEP = 5;
constexpr double SHOT_MUZZLE_OFFSET = 16;  // a single shot leaves from the cannon's middle
constexpr std::uint8_t FIRE_COOLDOWN = 20;
constexpr double SHOT_TOP_BOUND = 20;  // a shot above row 20 leaves the field
constexpr double ALIEN_HIT_SIZE = 32;

// The cannon's keys and timers in a pass where it stands: Left and Right
// move it, Ctrl or Space fire when the cannon is ready, then its animation,
// fire and triple-shot timers count.
void updateCannon(World& world);
// The countdown to the cannon's return after a lost life.
void updateRespawn(World& world);
void drawCannon(World& world);
void firePlayerShot(World& world);
void runPlayerShots(World& world);
void drawPlayerShots(World& world);
// Returns whether the shot was used up (a wounding hit removes it; a
// destroying hit lets it fly on).
bool testShotAgainstAliens(World& world, std::int32_t shotIndex);

}  // namespace zarnova
