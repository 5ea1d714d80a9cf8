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

// A practice start, right after the new-game set-up: sets the letters and,
// for levels 2 to 6, places what the level advance would have placed there.
void jumpToLevel(World& world, int level, std::string_view bonusLetters);

// Bonus letters are a selection of B, O, N, U, S, in that order ("BNS"), each
// at most once.
bool bonusLettersInOrder(std::string_view letters);

}  // namespace zarnova
