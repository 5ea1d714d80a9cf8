// The sprite images: each is its table pixel for pixel, built through the
// screen group by group, and the boss is black when its bitmap is missing.
#include "gfx/sprites.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/sdl/sdl_bitmap.h"
#include "shell/startup.h"
#include "test_world.h"

namespace zarnova {
namespace {

// The check is EXPECT, not ASSERT, because an ASSERT needs a function returning void. A code
// without a colour fails the running test, yet the walk that called this goes on.
Color colorOf(ColorCode code) {
  Color c = 0;
  EXPECT_TRUE(colorOfCode(code, c));
  return c;
}

TEST(SpriteTables, HaveTheirSizesAndExactlyWidthTimesHeightCodes) {
  for (int id = 0; id < SPRITE_TABLE_COUNT; ++id) {
    const SpriteTable& table = spriteTable(static_cast<SpriteId>(id));
    int n = 0;
    // The lambda is called once for each code, so n counts what the walk really delivers, not what
    // the table claims.
    forEachCode(table, [&](int, int, ColorCode code) {
      EXPECT_GE(code, 0);
      EXPECT_LE(code, 7);
      ++n;
    });
    EXPECT_EQ(n, table.width * table.height) << "table " << id + 1;
  }
}

TEST(SpriteTables, PrintedDetailsAreThere) {
  struct Case {
    SpriteId id;
    int x, y;
    Color color;
  };
  // Positions count from 0 at the top left. The two capsules check each other: A is red at its
  // corner and blue at 7,7, B the reverse, so swapped tables would fail.
  const Case cases[] = {
      {SPR_PLAYER_A, 15, 0, COLOR_GREEN},   {SPR_PLAYER_A, 16, 0, COLOR_GREY},
      {SPR_PLAYER_A, 15, 27, COLOR_BLACK},  {SPR_PLAYER_B, 6, 27, COLOR_YELLOW},
      {SPR_CAPSULE_A, 0, 0, COLOR_RED},     {SPR_CAPSULE_A, 15, 15, COLOR_RED},
      {SPR_CAPSULE_A, 0, 15, COLOR_RED},    {SPR_CAPSULE_A, 15, 7, COLOR_RED},
      {SPR_CAPSULE_A, 7, 7, COLOR_BLUE},    {SPR_CAPSULE_B, 0, 0, COLOR_BLUE},
      {SPR_CAPSULE_B, 7, 7, COLOR_RED},     {SPR_DIGIT_2, 15, 11, COLOR_GREEN},
      {SPR_DIGIT_2, 14, 12, COLOR_GREEN},   {SPR_DIGIT_2, 13, 13, COLOR_GREEN},
      {SPR_DIGIT_2, 14, 13, COLOR_GREEN},   {SPR_DIGIT_3, 2, 0, COLOR_BLUE},
      {SPR_DIGIT_1, 7, 0, COLOR_RED},       {SPR_PLAYER_SHOT, 1, 0, COLOR_RED},
      {SPR_PLAYER_SHOT, 0, 2, COLOR_GREEN}, {SPR_BOMB, 2, 0, COLOR_BLUE},
      {SPR_BOMB, 1, 1, COLOR_YELLOW},       {SPR_IMPACT_A, 0, 3, COLOR_RED},
      {SPR_IMPACT_B, 6, 6, COLOR_YELLOW},   {SPR_IMPACT_B, 3, 0, TRANSPARENT_KEY},
  };
  for (const Case& c : cases) {
    Color found = 0;
    forEachCode(spriteTable(c.id), [&](int x, int y, ColorCode code) {
      if (x == c.x && y == c.y) found = colorOf(code);
    });
    EXPECT_EQ(found, c.color) << "sprite " << int(c.id) << " at " << c.x << "," << c.y;
  }
}

// Each test gets its own fixture, so images loaded or a platform swapped in one test don't reach
// the next. The working directory belongs to the process and is not covered by this.
class LoadedSprites : public ::testing::Test {
 protected:
  test::TestWorld t;
};

TEST_F(LoadedSprites, EveryImageEqualsItsTable) {
  loadSprites(t.w);
  for (int id = 0; id < SPRITE_TABLE_COUNT; ++id) {
    const SpriteTable& table = spriteTable(static_cast<SpriteId>(id));
    const Image& image = t.w.images[static_cast<std::size_t>(id)];
    // The sizes must match before the walk, which reads the image at every position of the table.
    ASSERT_EQ(image.width, table.width);
    ASSERT_EQ(image.height, table.height);
    forEachCode(table, [&](int x, int y, ColorCode code) {
      // A failed ASSERT leaves only the lambda, so the walk goes on and reports every wrong pixel.
      ASSERT_EQ(image.at(x, y), colorOf(code)) << "sprite " << id << " at " << x << "," << y;
    });
  }
  // The last pixel plotted was table 23's transparent corner.
  EXPECT_EQ(t.w.screen.color, TRANSPARENT_KEY);
}

TEST_F(LoadedSprites, TheBossIsAnOpaqueBlackBoxWithoutItsBitmap) {
  const auto here = std::filesystem::current_path();
  const auto empty = std::filesystem::temp_directory_path() / "zarnova-no-assets";
  std::filesystem::create_directories(empty);
  std::filesystem::current_path(empty);
  loadSprites(t.w);
  // Put back before the first ASSERT: a failed one returns from the test at once and would leave
  // later tests in the empty folder, where foell.bmp is not found.
  std::filesystem::current_path(here);
  const Image& boss = t.w.images[SPR_BOSS];
  ASSERT_EQ(boss.width, BOSS_WIDTH);
  ASSERT_EQ(boss.height, BOSS_HEIGHT);
  for (int y = 0; y < BOSS_HEIGHT; ++y)
    for (int x = 0; x < BOSS_WIDTH; ++x)
      ASSERT_EQ(boss.at(x, y), COLOR_BLACK);
}

TEST_F(LoadedSprites, TheBossComesFromItsBitmapWithMagentaCorners) {
  ASSERT_TRUE(std::filesystem::exists("foell.bmp")) << "run from the build folder";
  // The loader passed here decodes real BMP files. It must be in the World before loadSprites
  // runs.
  HeadlessPlatform decoding(
      1, {}, [](const std::string& path, Image& image) { return loadBmpInto(path, image); });
  t.w.platform = &decoding;
  loadSprites(t.w);
  const Image& boss = t.w.images[SPR_BOSS];
  ASSERT_EQ(boss.width, BOSS_WIDTH);
  EXPECT_EQ(boss.at(0, 0) & 0xFFFFFF, TRANSPARENT_KEY & 0xFFFFFF);
  int opaque = 0;
  // Counts the pixels that differ from the key in their low 24 bits. A picture of nothing but key
  // colour would pass the corner check above, but not this one.
  for (Color c : boss.pixels)
    opaque += (c & 0xFFFFFF) != (TRANSPARENT_KEY & 0xFFFFFF);
  EXPECT_GT(opaque, BOSS_WIDTH * BOSS_HEIGHT / 4);
}

TEST_F(LoadedSprites, PreparedImagesDrawExactlyAsPixelByPixel) {
  loadSprites(t.w);
  const float places[][2] = {{100, 100}, {-16, 50},  {620, 470}, {-200, -150}, {600.5f, -3.5f},
                             {0, 0},     {639, 479}, {-31, -31}, {5000, 10}};
  for (int id = 0; id < SPRITE_COUNT; ++id) {
    const Image& prepared = t.w.images[static_cast<std::size_t>(id)];
    ASSERT_TRUE(prepared.prepared);
    // The copy differs only in its flag, so any difference on screen comes from the way putSprite
    // draws it.
    Image plain = prepared;
    plain.prepared = false;
    for (const auto& place : places) {
      Screen a;
      Screen b;
      // Both screens start from the same pattern, which changes from pixel to pixel. Comparing
      // them whole also finds pixels written outside the sprite.
      for (Screen* s : {&a, &b}) {
        for (std::size_t i = 0; i < s->pixels.size(); ++i)
          s->pixels[i] = static_cast<Color>(i * 2654435761u);
      }
      putSprite(a, place[0], place[1], prepared);
      putSprite(b, place[0], place[1], plain);
      ASSERT_EQ(a.pixels, b.pixels) << "sprite " << id << " at " << place[0] << "," << place[1];
    }
  }
}

TEST(PlotCode, SetsTheCodesColourAndKeepsItForUnknownCodes) {
  Screen screen;
  plotCode(screen, 6, 1, 1);
  EXPECT_EQ(screen.color, COLOR_YELLOW);
  // Code 12 has no colour, so the yellow set by code 6 stays and is plotted at 2,1.
  plotCode(screen, 12, 2, 1);
  EXPECT_EQ(screen.at(2, 1), COLOR_YELLOW);
  // Code 8 lies beyond the 0 to 7 used in the tables but still sets a colour, blue.
  plotCode(screen, 8, 3, 1);
  EXPECT_EQ(screen.at(3, 1), COLOR_BLUE);
}

}  // namespace
}  // namespace zarnova
