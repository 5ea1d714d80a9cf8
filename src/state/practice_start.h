// A practice start, for tests, the simulator and demos of such games.
#pragma once

#include <cstdint>
#include <string>

namespace zarnova {

// A practice start: every new game begins at this level (0: as usual, at 1)
// with these bonus letters, as if the earlier waves had been cleared. Chosen
// before start-up (the simulator, demos of such games) and fixed for the run,
// like the seed: a setting, not part of the game's state.
struct PracticeStart {
  std::uint8_t level = 0;
  std::string bonusLetters;
};

}  // namespace zarnova
