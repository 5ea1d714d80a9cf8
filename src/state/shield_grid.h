// The shields' bricks, and the grid that finds a brick by its pixel: the
// state the three shields are made of.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "base/screen_size.h"

namespace zarnova {

constexpr int SHIELD_PATTERN_WIDTH = 64;
constexpr int SHIELD_PATTERN_HEIGHT = 32;
constexpr int MAX_SHIELD_BRICKS = 3 * SHIELD_PATTERN_WIDTH * SHIELD_PATTERN_HEIGHT;  // 6144

struct ShieldBrick {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t alive = 0;
};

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
  // One bit a pixel, row by row, 64 pixels a word: set where a standing brick
  // is, cleared as it falls, so the shields are drawn as runs of standing
  // bricks instead of brick by brick.
  static constexpr int WORDS_PER_ROW = (SCREEN_WIDTH + 63) / 64;
  std::vector<std::uint64_t> standingBits =
      std::vector<std::uint64_t>(static_cast<std::size_t>(WORDS_PER_ROW) * SCREEN_HEIGHT, 0);
  // How many bricks stand, on the screen or off it.
  std::int32_t standingCount = 0;
  // Two standing bricks on one pixel: the bits cannot tell when the pixel
  // empties, so the shields are drawn brick by brick.
  bool sharedPixel = false;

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

}  // namespace zarnova
