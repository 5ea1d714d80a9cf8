// The shields: building them from their pattern, drawing the standing bricks,
// and the ways shots, bombs and aliens knock bricks out. A grid of brick
// indices by pixel lets a shot or bomb find the bricks of its band at once;
// it erases exactly the bricks a walk over the whole list would.
#include "play/shields.h"

#include <algorithm>
#include <cmath>

#include "play/effects.h"
#include "world.h"

namespace zarnova {

constexpr SpriteTable SHIELD_PATTERN{
    SHIELD_PATTERN_WIDTH, SHIELD_PATTERN_HEIGHT,
    "1111111111111111111111111111111111111111111111111111111111111111"
    "1111111111111111111111111111111111111111111111111111111111111111"
    "1111111111111111111111111111111111111111111111111111111111111111"
    "1111111111111111111111111111111111111111111111111111111111111111"
    "1111111111111111111111111111111111111111111111111111111111111111"
    "1111111111111111111111111111111111111111111111111111111111111111"
    "1111111111111111111111111111111111111111111111111111111111111111"
    "1111111111111111111111111111111111111111111111111111111111111111"
    "1111111111111111111111111111111111111111111111111111111111111111"
    "1111111111111111111111111111111111111111111111111111111111111111"
    "1111111111111111111111111111111111111111111111111111111111111111"
    "1111111111111111111111111111111111111111111111111111111111111111"
    "1111111111111111111111111111111111111111111111111111111111111111"
    "1111111111111111111111111111111111111111111111111111111111111111"
    "1111111111111111111111111111111111111111111111111111111111111111"
    "1111111111111111111111111111111111111111111111111111111111111111"
    "1111111111111111111111111111111111111111111111111111111111111111"
    "1111111111111111111111111111111111111111111111111111111111111111"
    "1111111..................................................1111111"
    "1111111..................................................1111111"
    "1111111..................................................1111111"
    "1111111..................................................1111111"
    "1111111..................................................1111111"
    "1111111..................................................1111111"
    "1111111..................................................1111111"
    "1111111..................................................1111111"
    "1111111..................................................1111111"
    "1111111..................................................1111111"
    "1111111..................................................1111111"
    "111111....................................................111111"
    "11111......................................................11111"
    "1111........................................................1111"};

namespace {

constexpr int BAND_HALF_WIDTH = 3;  // a shot or bomb clears 3 bricks either side
constexpr int BOMB_HEIGHT = 7;      // a bomb meets the row just below its sprite
constexpr int ALIEN_REACH = 32;     // an alien wipes a 33 x 33 box

std::size_t gridOffset(int x, int y) {
  return static_cast<std::size_t>(y * SCREEN_WIDTH + x);
}

void forgetGrid(Shields& shields) {
  for (std::int32_t i = 0; i < shields.brickCount; ++i) {
    const ShieldBrick& brick = shields.bricks[static_cast<std::size_t>(i)];
    if (shields.grid.at(brick.x, brick.y) == i) {
      shields.grid.brickAt[gridOffset(brick.x, brick.y)] = BrickGrid::NO_BRICK;
    }
  }
}

void addBrick(World& world, int x, int y) {
  Shields& shields = world.shields;
  const std::int32_t index = shields.brickCount;
  shields.bricks[static_cast<std::size_t>(index)] = ShieldBrick{x, y, 1};
  if (x >= 0 && x < SCREEN_WIDTH && y >= 0 && y < SCREEN_HEIGHT) {
    shields.grid.brickAt[gridOffset(x, y)] = static_cast<std::int16_t>(index);
  }
  ++shields.brickCount;
  ++shields.bricksStanding;
}

// Erases the standing bricks b of row y with |x - b.x| <= 3; the row is met
// only by a y equal to it, so a fractional y meets none. The candidate columns
// come from the grid, and each is judged by the same comparison a walk over
// the whole list would make. Returns whether any brick fell.
bool eraseBandByWalk(World& world, double x, double y) {
  bool hit = false;
  for (std::int32_t i = 0; i < world.shields.brickCount; ++i) {
    const ShieldBrick& brick = world.shields.bricks[static_cast<std::size_t>(i)];
    if (std::abs(x - brick.x) <= BAND_HALF_WIDTH && y == brick.y && brick.alive == 1) {
      eraseBrick(world, i);
      hit = true;
    }
  }
  return hit;
}

bool eraseBand(World& world, double x, double y) {
  if (!world.shields.useGrid) return eraseBandByWalk(world, x, y);
  if (!(y >= 0 && y < SCREEN_HEIGHT) || y != std::floor(y)) return false;
  if (!(x > -SCREEN_WIDTH && x < 2 * SCREEN_WIDTH)) return false;
  const int row = static_cast<int>(y);
  const int middle = static_cast<int>(std::floor(x));
  bool hit = false;
  for (int column = middle - BAND_HALF_WIDTH - 1; column <= middle + BAND_HALF_WIDTH + 1;
       ++column) {
    const std::int16_t index = world.shields.grid.at(column, row);
    if (index == BrickGrid::NO_BRICK) continue;
    const ShieldBrick& brick = world.shields.bricks[static_cast<std::size_t>(index)];
    if (std::abs(x - brick.x) <= BAND_HALF_WIDTH && y == brick.y && brick.alive == 1) {
      eraseBrick(world, index);
      hit = true;
    }
  }
  return hit;
}

}  // namespace

void eraseBrick(World& world, std::int32_t brickIndex) {
  ShieldBrick& brick = world.shields.bricks[static_cast<std::size_t>(brickIndex)];
  setColor(world.screen, COLOR_BLACK);
  plot(world.screen, static_cast<float>(brick.x), static_cast<float>(brick.y));
  brick.alive = 0;
  --world.shields.bricksStanding;
}

void buildShields(World& world) {
  Shields& shields = world.shields;
  forgetGrid(shields);
  shields.brickCount = 0;
  shields.bricksStanding = 0;
  for (int k = 1; k < world.shieldSlots; ++k) {
    const int left = SHIELD_SPACING * k;
    forEachCode(SHIELD_PATTERN, [&](int column, int row, ColorCode code) {
      if (code == 0) return;
      plotCode(world.screen, code, left + column, SHIELD_TOP + row);
      addBrick(world, left + column, SHIELD_TOP + row);
    });
  }
}

void drawShields(World& world) {
  const Shields& shields = world.shields;
  for (std::int32_t i = 0; i < shields.brickCount; ++i) {
    const ShieldBrick& brick = shields.bricks[static_cast<std::size_t>(i)];
    if (brick.alive != 1) continue;
    setColor(world.screen, SHIELD_COLOR);
    plot(world.screen, static_cast<float>(brick.x), static_cast<float>(brick.y));
  }
}

void eraseShields(World& world) {
  for (std::int32_t i = 0; i < world.shields.brickCount; ++i) {
    if (world.shields.bricks[static_cast<std::size_t>(i)].alive == 1) eraseBrick(world, i);
  }
}

bool shieldsIntact(const World& world) {
  const Shields& shields = world.shields;
  if (shields.brickCount == 0) return false;
  return static_cast<double>(shields.bricksStanding) > shields.brickCount / 2.0;
}

bool shotHitsShield(World& world, std::int32_t shotIndex) {
  const Entity shot = world.playerShots[shotIndex];
  if (!eraseBand(world, shot.x, shot.y)) return false;
  addImpact(world, shot.x, shot.y);
  world.playerShots.removeAt(shotIndex);
  return true;
}

bool bombHitsShield(World& world, std::int32_t bombIndex) {
  const Entity bomb = world.alienBombs[bombIndex];
  if (!eraseBand(world, bomb.x, bomb.y + BOMB_HEIGHT)) return false;
  addImpact(world, bomb.x, bomb.y);
  world.alienBombs.removeAt(bombIndex);
  return true;
}

namespace {

bool inAlienBox(const Entity& alien, const ShieldBrick& brick) {
  return alien.x <= brick.x && brick.x <= alien.x + ALIEN_REACH && alien.y <= brick.y &&
         brick.y <= alien.y + ALIEN_REACH;
}

}  // namespace

void alienErodesShield(World& world, std::int32_t alienIndex) {
  const Entity& alien = world.aliens[alienIndex];
  if (!world.shields.useGrid) {
    for (std::int32_t i = 0; i < world.shields.brickCount; ++i) {
      const ShieldBrick& brick = world.shields.bricks[static_cast<std::size_t>(i)];
      if (inAlienBox(alien, brick) && brick.alive == 1) eraseBrick(world, i);
    }
    return;
  }
  if (!(alien.x > -SCREEN_WIDTH && alien.x < 2 * SCREEN_WIDTH)) return;
  if (!(alien.y > -SCREEN_HEIGHT && alien.y < 2 * SCREEN_HEIGHT)) return;
  const int firstColumn = std::max(0, static_cast<int>(std::floor(alien.x)));
  const int lastColumn = std::min(SCREEN_WIDTH - 1, static_cast<int>(alien.x) + ALIEN_REACH + 1);
  const int firstRow = std::max(0, static_cast<int>(std::floor(alien.y)));
  const int lastRow = std::min(SCREEN_HEIGHT - 1, static_cast<int>(alien.y) + ALIEN_REACH + 1);
  for (int row = firstRow; row <= lastRow; ++row) {
    for (int column = firstColumn; column <= lastColumn; ++column) {
      const std::int16_t index = world.shields.grid.at(column, row);
      if (index == BrickGrid::NO_BRICK) continue;
      const ShieldBrick& brick = world.shields.bricks[static_cast<std::size_t>(index)];
      if (inAlienBox(alien, brick) && brick.alive == 1) eraseBrick(world, index);
    }
  }
}

}  // namespace zarnova
