// A practice aid for tests and the simulator: start a new game at a later
// level with chosen bonus letters, as if the earlier waves had been cleared.
#pragma once

#include <cstdint>
#include <string_view>

namespace zarnova {

struct World;

// Called right after the new-game set-up: sets the letters and, for levels 2
// to 6, places what the level advance would have placed: the wave of that
// level and fresh shields, or the boss behind shields only with "BONUS".
void jumpToLevel(World& world, int level, std::string_view bonusLetters);

// After each pass of a practice run (level 1 to 6; 0 is no practice): a pass
// that went from the title to the countdown started a new game, which now
// jumps to the level.
void applyPracticeStart(World& world, int level, std::string_view bonusLetters,
                        std::uint8_t stateBefore);

}  // namespace zarnova
