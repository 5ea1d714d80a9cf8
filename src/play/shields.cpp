// The shields: building them from their pattern, drawing the standing bricks,
// and the ways shots, bombs and aliens knock bricks out. A grid of brick
// indices by pixel lets a shot or bomb find the bricks of its band at once;
// it erases exactly the bricks a walk over the whole list would.
#include "play/shields.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "play/effects.h"
#include "world/world.h"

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
  BrickGrid& grid = shields.grid;
  for (std::int32_t i = 0; i < shields.brickCount; ++i) {
    std::int32_t& pixel = grid.pixelOf[static_cast<std::size_t>(i)];
    if (pixel != BrickGrid::OFF_SCREEN && grid.brickAt[static_cast<std::size_t>(pixel)] == i) {
      grid.brickAt[static_cast<std::size_t>(pixel)] = BrickGrid::NO_BRICK;
    }
    pixel = BrickGrid::OFF_SCREEN;
  }
  grid.left = grid.top = 0;
  grid.right = grid.bottom = -1;
  std::fill(grid.standingBits.begin(), grid.standingBits.end(), 0);
  grid.standingCount = 0;
  grid.sharedPixel = false;
}

std::uint64_t& standingWord(BrickGrid& grid, std::int32_t pixel, std::uint64_t& bit) {
  const int y = pixel / SCREEN_WIDTH;
  const int x = pixel % SCREEN_WIDTH;
  bit = std::uint64_t{1} << (x % 64);
  return grid.standingBits[static_cast<std::size_t>(y * BrickGrid::WORDS_PER_ROW + x / 64)];
}

// Counts a standing brick, and sets its pixel's bit if it is on the screen.
void markStanding(BrickGrid& grid, std::int32_t index) {
  ++grid.standingCount;
  const std::int32_t pixel = grid.pixelOf[static_cast<std::size_t>(index)];
  if (pixel == BrickGrid::OFF_SCREEN) return;
  std::uint64_t bit = 0;
  std::uint64_t& word = standingWord(grid, pixel, bit);
  if ((word & bit) != 0) grid.sharedPixel = true;
  word |= bit;
}

// Enters one brick at its pixel, if that is on the screen, and widens the
// box around the bricks to hold it.
void placeInGrid(BrickGrid& grid, std::int32_t index, int x, int y) {
  if (x < 0 || x >= SCREEN_WIDTH || y < 0 || y >= SCREEN_HEIGHT) return;
  const bool first = grid.right < grid.left;
  grid.left = first ? x : std::min(grid.left, x);
  grid.right = first ? x : std::max(grid.right, x);
  grid.top = first ? y : std::min(grid.top, y);
  grid.bottom = first ? y : std::max(grid.bottom, y);
  grid.pixelOf[static_cast<std::size_t>(index)] = static_cast<std::int32_t>(gridOffset(x, y));
  grid.brickAt[gridOffset(x, y)] = static_cast<std::int16_t>(index);
}

void addBrick(World& world, int x, int y) {
  Shields& shields = world.shields;
  const std::int32_t index = shields.brickCount;
  shields.bricks[static_cast<std::size_t>(index)] = ShieldBrick{x, y, 1};
  placeInGrid(shields.grid, index, x, y);
  markStanding(shields.grid, index);
  ++shields.brickCount;
  ++shields.bricksStanding;
}

// Calls erase(index) for every standing brick whose pixel lies in the box
// from (x0, y0) to (x1, y1), both corners included, by rows.
template <class Erase>
void forEachStandingBrickIn(const Shields& shields, int x0, int y0, int x1, int y1, Erase erase) {
  const BrickGrid& grid = shields.grid;
  if (shields.bricksStanding == 0) return;
  const int left = std::max(x0, grid.left);
  const int right = std::min(x1, grid.right);
  const int top = std::max(y0, grid.top);
  const int bottom = std::min(y1, grid.bottom);
  for (int y = top; y <= bottom; ++y) {
    const std::int16_t* row = &grid.brickAt[gridOffset(0, y)];
    for (int x = left; x <= right; ++x) {
      const std::int16_t index = row[x];
      if (index != BrickGrid::NO_BRICK &&
          shields.bricks[static_cast<std::size_t>(index)].alive == 1) {
        erase(index);
      }
    }
  }
}

// The whole-number span of positions v with low <= v <= high, clamped to the
// screen's range; low and high may have fractions.
void wholeSpan(double low, double high, int limit, int& first, int& last) {
  first = static_cast<int>(std::ceil(std::clamp(low, -1.0, static_cast<double>(limit))));
  last = static_cast<int>(std::floor(std::clamp(high, -1.0, static_cast<double>(limit))));
}

// not-bug: brick-row-exact
// Whether a standing brick lies in the band a shot or bomb at (x, y) clears:
// its own row, 3 bricks either side. The row is met only by a y equal to it,
// so a fractional y meets none.
bool inBand(const ShieldBrick& brick, double x, double y) {
  return std::abs(x - brick.x) <= BAND_HALF_WIDTH && y == brick.y && brick.alive == 1;
}

// Erases the standing bricks in the band of (x, y). The candidate columns come
// from the grid, and each is judged by the same test a walk over the whole
// list would make (the replay tests hold the two side by side). Returns
// whether any brick fell.
bool eraseBand(World& world, double x, double y) {
  if (world.shields.bricksStanding == 0) return false;
  if (!(y >= 0 && y < SCREEN_HEIGHT) || y != std::floor(y)) return false;
  if (!(x > -SCREEN_WIDTH && x < 2 * SCREEN_WIDTH)) return false;
  const int row = static_cast<int>(y);
  const int middle = static_cast<int>(std::floor(x));
  // Outside the box around the bricks the grid holds none: most shots and
  // bombs in flight are there.
  const BrickGrid& grid = world.shields.grid;
  if (row < grid.top || row > grid.bottom || middle + BAND_HALF_WIDTH + 1 < grid.left ||
      middle - BAND_HALF_WIDTH - 1 > grid.right) {
    return false;
  }
  bool hit = false;
  for (int column = middle - BAND_HALF_WIDTH - 1; column <= middle + BAND_HALF_WIDTH + 1;
       ++column) {
    const std::int16_t index = world.shields.grid.at(column, row);
    if (index == BrickGrid::NO_BRICK) continue;
    const ShieldBrick& brick = world.shields.bricks[static_cast<std::size_t>(index)];
    if (inBand(brick, x, y)) {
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
  BrickGrid& grid = world.shields.grid;
  if (brick.alive == 1) {
    --grid.standingCount;
    const std::int32_t pixel = grid.pixelOf[static_cast<std::size_t>(brickIndex)];
    if (pixel != BrickGrid::OFF_SCREEN) {
      // The word first, then its bit: in `word(bit) &= ~bit` the right side
      // is read before the call has set the bit.
      std::uint64_t bit = 0;
      std::uint64_t& word = standingWord(grid, pixel, bit);
      word &= ~bit;
    }
  }
  brick.alive = 0;
  --world.shields.bricksStanding;
}

void buildShields(World& world) {
  Shields& shields = world.shields;
  forgetGrid(shields);
  shields.brickCount = 0;
  shields.bricksStanding = 0;
  // not-bug: three-shields
  for (int k = 1; k < world.shieldSlots; ++k) {
    const int left = SHIELD_SPACING * k;
    forEachCode(SHIELD_PATTERN, [&](int column, int row, ColorCode code) {
      if (code == 0) return;
      plotCode(world.screen, code, left + column, SHIELD_TOP + row);
      addBrick(world, left + column, SHIELD_TOP + row);
    });
  }
}

void indexBricks(Shields& shields) {
  BrickGrid& grid = shields.grid;
  std::fill(grid.brickAt.begin(), grid.brickAt.end(), BrickGrid::NO_BRICK);
  std::fill(grid.pixelOf.begin(), grid.pixelOf.end(), BrickGrid::OFF_SCREEN);
  std::fill(grid.standingBits.begin(), grid.standingBits.end(), 0);
  grid.left = grid.top = 0;
  grid.right = grid.bottom = -1;
  grid.standingCount = 0;
  grid.sharedPixel = false;
  for (std::int32_t i = 0; i < shields.brickCount; ++i) {
    const ShieldBrick& brick = shields.bricks[static_cast<std::size_t>(i)];
    placeInGrid(grid, i, brick.x, brick.y);
    if (brick.alive == 1) markStanding(grid, i);
  }
}

void drawShields(World& world) {
  const Shields& shields = world.shields;
  const BrickGrid& grid = shields.grid;
  if (grid.sharedPixel) {
    Color* pixels = world.screen.pixels.data();
    for (std::int32_t i = 0; i < shields.brickCount; ++i) {
      if (shields.bricks[static_cast<std::size_t>(i)].alive != 1) continue;
      const std::int32_t pixel = grid.pixelOf[static_cast<std::size_t>(i)];
      if (pixel != BrickGrid::OFF_SCREEN) pixels[pixel] = SHIELD_COLOR;
    }
  } else if (grid.right >= grid.left) {
    // Each run of set bits is a run of standing bricks side by side.
    for (int y = grid.top; y <= grid.bottom; ++y) {
      const std::uint64_t* words =
          &grid.standingBits[static_cast<std::size_t>(y) * BrickGrid::WORDS_PER_ROW];
      for (int w = grid.left / 64; w <= grid.right / 64; ++w) {
        std::uint64_t bits = words[w];
        while (bits != 0) {
          const int first = std::countr_zero(bits);
          const int length = std::countr_one(bits >> first);
          fillRun(world.screen, w * 64 + first, y, length, SHIELD_COLOR);
          bits = first + length == 64 ? 0 : bits & (~std::uint64_t{0} << (first + length));
        }
      }
    }
  }
  // Each standing brick is drawn in the shields' colour, which stays the
  // current drawing colour: the status line is drawn in it next.
  if (grid.standingCount > 0) setColor(world.screen, SHIELD_COLOR);
}

void eraseShields(World& world) {
  for (std::int32_t i = 0; i < world.shields.brickCount; ++i) {
    if (world.shields.bricks[static_cast<std::size_t>(i)].alive == 1) eraseBrick(world, i);
  }
}

// not-bug: bonus-more-than-half
bool shieldsIntact(const World& world) {
  const Shields& shields = world.shields;
  if (shields.brickCount == 0) return false;
  return static_cast<double>(shields.bricksStanding) > shields.brickCount / 2.0;
}

bool shotHitsShield(World& world, std::int32_t shotIndex) {
  const double x = world.playerShots[shotIndex].x;
  const double y = world.playerShots[shotIndex].y;
  if (!eraseBand(world, x, y)) return false;
  addImpact(world, x, y);
  world.playerShots.removeAt(shotIndex);
  return true;
}

bool bombHitsShield(World& world, std::int32_t bombIndex) {
  const double x = world.alienBombs[bombIndex].x;
  const double y = world.alienBombs[bombIndex].y;
  if (!eraseBand(world, x, y + BOMB_HEIGHT)) return false;
  addImpact(world, x, y);
  world.alienBombs.removeAt(bombIndex);
  return true;
}

bool eraseBricksIn(World& world, double left, double top, double right, double bottom) {
  bool erased = false;
  Shields& shields = world.shields;
  int x0 = 0;
  int x1 = 0;
  int y0 = 0;
  int y1 = 0;
  wholeSpan(left, right, SCREEN_WIDTH, x0, x1);
  wholeSpan(top, bottom, SCREEN_HEIGHT, y0, y1);
  forEachStandingBrickIn(shields, x0, y0, x1, y1, [&](std::int16_t index) {
    eraseBrick(world, index);
    erased = true;
  });
  return erased;
}

// not-bug: alien-box-33
void alienErodesShield(World& world, std::int32_t alienIndex) {
  const Entity& alien = world.aliens[alienIndex];
  eraseBricksIn(world, alien.x, alien.y, alien.x + ALIEN_REACH, alien.y + ALIEN_REACH);
}

}  // namespace zarnova
