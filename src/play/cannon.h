// The player's cannon and its shots: moving, firing, the box in which bombs
// and capsules meet it, what a hit costs (a life, or the game), its return
// after a lost life, the shots' climb, the order in which a shot meets its
// targets, and a shot against the aliens.
#pragma once

#include <cstdint>

#include "state/entity.h"

namespace zarnova {

struct World;

constexpr double CANNON_TOP = 420;
constexpr double CANNON_WIDTH = 32;
constexpr double CANNON_START_X = 320;
constexpr double CANNON_STEP = 5;
constexpr double CANNON_BOX_BOTTOM = 452;
constexpr std::uint8_t RESPAWN_DELAY = 50;
constexpr double SHOT_MUZZLE_OFFSET = 16;  // a single shot leaves from the cannon's middle
constexpr std::uint8_t FIRE_COOLDOWN = 20;
constexpr double SHOT_TOP_BOUND = 20;  // a shot above row 20 leaves the field
constexpr double ALIEN_HIT_SIZE = 32;

// The cannon's record (world.player): timer counts the frames of its
// animation step in play (the countdown before a game counts its steps with
// it too), fireTimer the frames until it may fire again.
inline std::uint8_t& cannonAnimationFrames(Entity& cannon) {
  return cannon.timer;
}
inline std::uint8_t& fireCooldown(Entity& cannon) {
  return cannon.fireTimer;
}

// The cannon's keys and timers in a pass where it stands: Left and Right
// move it, Ctrl or Space fire when the cannon is ready, then its animation,
// fire and triple-shot timers count.
void updateCannon(World& world);
// The cannon's box: a point from its left edge to 32 pixels right, from row
// 420 to row 452, edges included, touches it.
bool inCannonBox(const World& world, double x, double y);
// A hit on the cannon: a life from the reserve, or, with none left, the game.
void loseLife(World& world);
// The game ends: the field is emptied and the title comes next.
void gameOver(World& world);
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
