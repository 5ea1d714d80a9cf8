// The three shields: single-pixel bricks chipped by shots and bombs and wiped
// by aliens and the boss. More than half of them standing at the end of a
// wave earns its bonus letter.
#pragma once

#include <cstdint>

#include "gfx/screen.h"
#include "gfx/sprites.h"
#include "state/shield_grid.h"

namespace zarnova {

struct World;

constexpr int SHIELD_SPACING = 128;  // shield k stands at x 128 * k
// The cursor that counts the shield slots at start-up (world.shieldSlots):
// from its start, one step a slot, while it stands at or before the last.
constexpr int SHIELD_SLOT_START = 128;
constexpr int SHIELD_SLOT_STEP = 128;
constexpr int SHIELD_SLOT_LAST = 576;
constexpr int SHIELD_TOP = 350;
constexpr Color SHIELD_COLOR = COLOR_YELLOW;

// A block with a gateway cut into its lower part; code 1 is a brick.
extern const SpriteTable SHIELD_PATTERN;

void buildShields(World& world);
// Finds every brick's pixel anew from the bricks alone: the grid is derived
// from them, so a state restored from its fields gets its grid back this way.
void indexBricks(Shields& shields);
void drawShields(World& world);
void eraseShields(World& world);
bool shieldsIntact(const World& world);
// Each returns whether the shot or bomb was used up (and removed). A shot or
// bomb at (x, y) clears the standing bricks b of its row with |x - b.x| <= 3.
bool shotHitsShield(World& world, std::int32_t shotIndex);
bool bombHitsShield(World& world, std::int32_t bombIndex);
void alienErodesShield(World& world, std::int32_t alienIndex);
// Erases every standing brick b with left <= b.x <= right and top <= b.y <=
// bottom (the box of an alien's or the boss's body). Returns whether any fell.
bool eraseBricksIn(World& world, double left, double top, double right, double bottom);
// Blanks one brick on the screen in opaque black and marks it destroyed. The
// current drawing colour stays black.
void eraseBrick(World& world, std::int32_t brickIndex);

}  // namespace zarnova
