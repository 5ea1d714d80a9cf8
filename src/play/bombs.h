// Alien bombs, and what a hit on the cannon costs: a life, or the game.
#pragma once

#include <cstdint>

namespace zarnova {

struct World;

constexpr double BOMB_BOTTOM_BOUND = 460;  // a bomb below row 460 is gone
constexpr double CANNON_BOX_BOTTOM = 452;
constexpr std::uint8_t RESPAWN_DELAY = 50;

void runAlienBombs(World& world);
void drawAlienBombs(World& world);
// Returns whether the bomb hit the cannon.
bool testBombAgainstPlayer(World& world, std::int32_t bombIndex);
void loseLife(World& world);
void gameOver(World& world);

}  // namespace zarnova
