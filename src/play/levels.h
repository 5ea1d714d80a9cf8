// Level progression: a cleared wave starts the next level at once, and earns
// its letter of "BONUS" when more than half of the shield bricks still stand.
#pragma once

#include <string_view>

namespace zarnova {

struct World;

constexpr int LAST_WAVE_LEVEL = 5;
constexpr int BOSS_LEVEL = 6;
// The letter earned by clearing level 1 to 5 with intact shields.
constexpr std::string_view LEVEL_LETTERS = "BONUS";

void advanceLevel(World& world);

}  // namespace zarnova
