// The star field behind the countdown and the play field: six falling pixels
// and three slow crosses, all yellow. They move only in play.
#pragma once

#include "gfx/screen.h"

namespace zarnova {

struct World;

constexpr Color STAR_COLOR = COLOR_YELLOW;

void initStars(World& world);
void runFallingStars(World& world);
void runCrossStars(World& world);

}  // namespace zarnova
