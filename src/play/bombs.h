// Alien bombs: their fall, and a bomb against the cannon's box.
#pragma once

#include <cstdint>

namespace zarnova {

struct World;

constexpr double BOMB_BOTTOM_BOUND = 460;  // a bomb below row 460 is gone

void runAlienBombs(World& world);
void drawAlienBombs(World& world);
// Returns whether the bomb hit the cannon.
bool testBombAgainstPlayer(World& world, std::int32_t bombIndex);

}  // namespace zarnova
