// The three shields: single-pixel bricks chipped by shots and bombs and wiped
// by aliens and the boss. More than half of them standing at the end of a
// wave earns its bonus letter.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "gfx/screen.h"
#include "gfx/sprites.h"

namespace zarnova {

struct World;

struct ShieldBrick {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t alive = 0;
};

constexpr int SHIELD_PATTERN_WIDTH = 64;
constexpr int SHIELD_PATTERN_HEIGHT = 32;
constexpr int MAX_SHIELD_BRICKS = 3 * SHIELD_PATTERN_WIDTH * SHIELD_PATTERN_HEIGHT;  // 6144
constexpr int SHIELD_SPACING = 128;  // shield k stands at x 128 * k
constexpr int SHIELD_TOP = 350;
constexpr Color SHIELD_COLOR = COLOR_YELLOW;

// A block with a gateway cut into its lower part; code 1 is a brick.
extern const SpriteTable SHIELD_PATTERN;

// Where each brick stands on the screen, so that a shot, a bomb, an alien or
// the boss finds the bricks it covers without walking the whole list, and the
// shields are drawn without converting coordinates. Derived from the bricks by
// buildShields; the bricks themselves stay the one truth.
struct BrickGrid {
  static constexpr std::int16_t NO_BRICK = -1;
  static constexpr std::int32_t OFF_SCREEN = -1;
  // The index of the brick at each pixel, or NO_BRICK.
  std::vector<std::int16_t> brickAt =
      std::vector<std::int16_t>(SCREEN_WIDTH * SCREEN_HEIGHT, NO_BRICK);
  // Each brick's pixel in the framebuffer, or OFF_SCREEN.
  std::vector<std::int32_t> pixelOf = std::vector<std::int32_t>(MAX_SHIELD_BRICKS, OFF_SCREEN);
  // The smallest box holding every brick on the screen (empty: right < left).
  int left = 0;
  int top = 0;
  int right = -1;
  int bottom = -1;

  std::int16_t at(int x, int y) const {
    if (x < 0 || x >= SCREEN_WIDTH || y < 0 || y >= SCREEN_HEIGHT) return NO_BRICK;
    return brickAt[static_cast<std::size_t>(y * SCREEN_WIDTH + x)];
  }
};

struct Shields {
  std::array<ShieldBrick, MAX_SHIELD_BRICKS> bricks{};
  std::int32_t brickCount = 0;
  std::int32_t bricksStanding = 0;  // bricks 0 .. brickCount-1 with alive 1
  BrickGrid grid;
};

void buildShields(World& world);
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
