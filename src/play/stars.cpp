// Placing, moving, recycling and drawing the stars. A star that has passed the
// bottom comes back at the top of a new random column with a new speed.
#include "play/stars.h"

#include "base/random.h"
#include "world/world.h"

namespace zarnova {
namespace {

// not-bug: star-columns
constexpr int START_COLUMNS = 640;    // a new game places stars in columns 1 to 640
constexpr int RECYCLE_COLUMNS = 639;  // a recycled star lands in columns 1 to 639
constexpr int START_ROWS = 480;
constexpr double BOTTOM = 480;
constexpr int FALLING_SPEEDS = 4;  // 2 to 5
constexpr int FALLING_SLOWEST = 2;
constexpr int CROSS_SPEEDS = 2;  // 1 or 2
constexpr int CROSS_SLOWEST = 1;

void place(World& world, Entity& star, int speeds, int slowest) {
  star.x = rndInt(world.random, START_COLUMNS) + 1;
  star.y = rndInt(world.random, START_ROWS) + 1;
  star.speed = static_cast<std::uint8_t>(rndInt(world.random, speeds) + slowest);
}

// Returns whether the star is still on its way (and should be drawn).
bool fall(World& world, Entity& star, int speeds, int slowest) {
  if (star.y >= BOTTOM) {
    star.x = rndInt(world.random, RECYCLE_COLUMNS) + 1;
    star.y = 0;
    star.speed = static_cast<std::uint8_t>(rndInt(world.random, speeds) + slowest);
    return false;
  }
  if (world.gameState == STATE_PLAYING) star.y += star.speed;
  return true;
}

}  // namespace

void initStars(World& world) {
  for (Entity& star : world.fallingStars)
    place(world, star, FALLING_SPEEDS, FALLING_SLOWEST);
  for (Entity& star : world.crossStars)
    place(world, star, CROSS_SPEEDS, CROSS_SLOWEST);
}

void runFallingStars(World& world) {
  for (Entity& star : world.fallingStars) {
    if (!fall(world, star, FALLING_SPEEDS, FALLING_SLOWEST)) continue;
    plot(world.screen, static_cast<float>(star.x), static_cast<float>(star.y), STAR_COLOR);
  }
}

void runCrossStars(World& world) {
  for (Entity& star : world.crossStars) {
    if (!fall(world, star, CROSS_SPEEDS, CROSS_SLOWEST)) continue;
    const float x = static_cast<float>(star.x);
    const float y = static_cast<float>(star.y);
    plot(world.screen, x, y, STAR_COLOR);
    plot(world.screen, x + 1, y, STAR_COLOR);
    plot(world.screen, x - 1, y, STAR_COLOR);
    plot(world.screen, x, y + 1, STAR_COLOR);
    plot(world.screen, x, y - 1, STAR_COLOR);
  }
}

}  // namespace zarnova
