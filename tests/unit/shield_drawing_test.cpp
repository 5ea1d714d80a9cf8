// The shields drawn as runs of standing bricks paint exactly what drawing
// each standing brick in turn paints, and leave the same drawing colour:
// on shields as they fall, on grids found anew from the bricks alone, and on
// brick lists no game builds (bricks off the screen, bricks sharing a pixel,
// odd alive values).
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "play/shields.h"
#include "test_world.h"

namespace zarnova {
namespace {

using test::TestWorld;

// The screen as drawing every standing brick of the list in turn leaves it.
Screen drawnBrickByBrick(const World& world, Screen screen) {
  const Shields& shields = world.shields;
  for (std::int32_t i = 0; i < shields.brickCount; ++i) {
    const ShieldBrick& brick = shields.bricks[static_cast<std::size_t>(i)];
    if (brick.alive != 1) continue;
    plot(screen, static_cast<float>(brick.x), static_cast<float>(brick.y), SHIELD_COLOR);
    screen.color = SHIELD_COLOR;
  }
  return screen;
}

void scribble(Screen& screen, std::mt19937& random) {
  std::uniform_int_distribution<std::uint32_t> any;
  for (Color& pixel : screen.pixels)
    pixel = any(random);
  screen.color = COLOR_GREY;
}

// Draws the shields both ways over one scribbled screen and compares.
void expectSameDrawing(World& world, std::mt19937& random) {
  scribble(world.screen, random);
  const Screen expected = drawnBrickByBrick(world, world.screen);
  drawShields(world);
  std::size_t differing = 0;
  for (std::size_t i = 0; i < expected.pixels.size(); ++i)
    if (expected.pixels[i] != world.screen.pixels[i]) ++differing;
  EXPECT_EQ(differing, 0u);
  EXPECT_EQ(world.screen.color, expected.color);
}

// The same bricks in a fresh World, their grid found anew from them alone.
void expectSameWhenRebuilt(const World& world, std::mt19937& random) {
  TestWorld fresh;
  fresh.w.shields.bricks = world.shields.bricks;
  fresh.w.shields.brickCount = world.shields.brickCount;
  fresh.w.shields.bricksStanding = world.shields.bricksStanding;
  indexBricks(fresh.w.shields);
  expectSameDrawing(fresh.w, random);
}

TEST(ShieldDrawing, RunsPaintWhatEachBrickPaintsAsTheShieldsFall) {
  std::mt19937 random(26);
  TestWorld t;
  buildShields(t.w);
  expectSameDrawing(t.w, random);
  std::uniform_int_distribution<int> column(SHIELD_SPACING - 40, 4 * SHIELD_SPACING + 40);
  std::uniform_int_distribution<int> row(SHIELD_TOP - 10, SHIELD_TOP + SHIELD_PATTERN_HEIGHT + 10);
  std::uniform_int_distribution<std::int32_t> brick(0, t.w.shields.brickCount - 1);
  // Single bricks, shot-sized bands and alien-sized boxes, until none stands.
  for (int round = 0; t.w.shields.bricksStanding > 0; ++round) {
    SCOPED_TRACE(testing::Message() << "round " << round);
    for (int i = 0; i < 40; ++i) {
      const std::int32_t index = brick(random);
      if (t.w.shields.bricks[static_cast<std::size_t>(index)].alive == 1) eraseBrick(t.w, index);
    }
    const int x = column(random);
    const int y = row(random);
    eraseBricksIn(t.w, x - 3, y, x + 3, y);
    if (round % 3 == 0) eraseBricksIn(t.w, x, y, x + 32, y + 32);
    if (round > 60) eraseShields(t.w);
    expectSameDrawing(t.w, random);
    expectSameWhenRebuilt(t.w, random);
  }
  // None standing: nothing drawn, and the drawing colour left alone.
  expectSameDrawing(t.w, random);
}

TEST(ShieldDrawing, RunsPaintWhatEachBrickPaintsOnListsNoGameBuilds) {
  std::mt19937 random(62);
  struct Case {
    const char* name;
    int bricks;
    int left, top, right, bottom;  // where the bricks may lie, off the screen too
    int aliveValues;               // alive drawn from 0 .. aliveValues - 1
  };
  const Case cases[] = {
      {"a few over the whole screen", 50, 0, 0, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1, 2},
      {"crowded, many sharing a pixel", 3000, 100, 100, 160, 130, 2},
      {"across the word edges of a row", 2000, 0, 200, SCREEN_WIDTH - 1, 203, 2},
      {"half off the screen", 2000, -50, -20, SCREEN_WIDTH + 50, SCREEN_HEIGHT + 20, 2},
      {"alive values other than 0 and 1", 1500, 0, 300, 300, 340, 4},
      {"none standing", 100, 0, 0, 100, 100, 1},
      {"every brick of a block", 0, 0, 0, 0, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestWorld t;
    Shields& shields = t.w.shields;
    std::uniform_int_distribution<int> x(c.left, c.right);
    std::uniform_int_distribution<int> y(c.top, c.bottom);
    std::uniform_int_distribution<int> alive(0, c.aliveValues - 1);
    if (c.bricks > 0) {
      for (int i = 0; i < c.bricks; ++i)
        shields.bricks[static_cast<std::size_t>(i)] =
            ShieldBrick{x(random), y(random), alive(random)};
      shields.brickCount = c.bricks;
    } else {
      // 64 x 32 at x 60: rows that start and end inside a word.
      for (int row = 0; row < 32; ++row)
        for (int column = 0; column < 64; ++column)
          shields.bricks[static_cast<std::size_t>(shields.brickCount++)] =
              ShieldBrick{60 + column, 10 + row, 1};
    }
    for (std::int32_t i = 0; i < shields.brickCount; ++i)
      if (shields.bricks[static_cast<std::size_t>(i)].alive == 1) ++shields.bricksStanding;
    indexBricks(shields);
    expectSameDrawing(t.w, random);
    // Then a third of the standing ones fall.
    for (std::int32_t i = 0; i < shields.brickCount; i += 3)
      if (shields.bricks[static_cast<std::size_t>(i)].alive == 1) eraseBrick(t.w, i);
    expectSameDrawing(t.w, random);
  }
}

}  // namespace
}  // namespace zarnova
