// The framebuffer's drawing rules: the coordinate rounding, clipping, the
// transparent key, text over a filled area, and grabbing a block.
#include "gfx/screen.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "gfx/font.h"

namespace zarnova {
namespace {

TEST(ToPixel, PositiveValuesFloorZeroAndNegativeRoundHalvesAway) {
  struct Case {
    float v;
    int pixel;
  };
  // Two rules meet at zero. Above it the fraction is dropped, so 319.999 gives 319; below it the
  // nearest pixel is taken, so -0.4 gives 0, -0.5 gives -1 and -1.5 gives -2.
  const Case cases[] = {{0.9f, 0},       {319.7f, 319}, {319.999f, 319}, {0.0f, 0},
                        {-0.4f, 0},      {-0.5f, -1},   {-1.5f, -2},     {-159.3f, -159},
                        {-160.0f, -160}, {640.0f, 640}, {1.0f, 1},       {-0.6f, -1}};
  for (const Case& c : cases)
    EXPECT_EQ(toPixel(c.v), c.pixel) << c.v;
}

TEST(ToPixel, RoundsToSinglePrecisionFirst) {
  // 319.99999999 is 320 as a float, so it draws in column 320.
  EXPECT_EQ(toPixel(static_cast<float>(319.99999999)), 320);
}

TEST(Plot, SkipsPixelsOffTheScreen) {
  Screen screen;
  setColor(screen, COLOR_RED);
  plot(screen, 640, 10);
  plot(screen, 10, 480);
  plot(screen, -1, 5);
  plot(screen, 5, -0.5f);
  // The whole screen is searched because a missing check could put the pixel elsewhere: in a
  // buffer stored row by row, column 640 of row 10 is column 0 of row 11.
  for (Color c : screen.pixels)
    ASSERT_EQ(c, BACKGROUND_COLOR);
  plot(screen, 639, 479);
  EXPECT_EQ(screen.at(639, 479), COLOR_RED);
  plot(screen, 5, -0.4f);  // rounds to row 0
  EXPECT_EQ(screen.at(5, 0), COLOR_RED);
}

TEST(Plot, WithAColourLeavesTheCurrentColour) {
  Screen screen;
  setColor(screen, COLOR_GREEN);
  plot(screen, 3, 4, COLOR_YELLOW);
  EXPECT_EQ(screen.at(3, 4), COLOR_YELLOW);
  EXPECT_EQ(screen.color, COLOR_GREEN);
}

// A 32 x 32 image with a one-pixel magenta border around a blue square.
Image borderedImage(Color border) {
  Image image = createImage(32, 32);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      const bool edge = x == 0 || y == 0 || x == 31 || y == 31;
      // Pixels are stored row by row, so the index is y times the width plus x.
      image.pixels[static_cast<std::size_t>(y * 32 + x)] = edge ? border : COLOR_BLUE;
    }
  }
  return image;
}

TEST(PutSprite, ClipsAtTheLeftEdgeAndSkipsTheKeyWhateverItsAlpha) {
  // The three keys differ only in their top byte, the alpha, which must not matter when a pixel is
  // compared with the key.
  for (Color border : {TRANSPARENT_KEY, Color{0x00FF00FF}, Color{0x80FF00FF}}) {
    Screen screen;
    setColor(screen, COLOR_GREEN);
    // Grey differs from both the image and the background, so a skipped pixel shows as untouched.
    for (Color& c : screen.pixels)
      c = COLOR_GREY;
    // Image column 16 lands in screen column 0. Screen (14, 130) is then image (30, 30), the last
    // blue pixel, and column 15 is the right border.
    putSprite(screen, -16, 100, borderedImage(border));
    EXPECT_EQ(screen.at(0, 101), COLOR_BLUE);  // the right half shows
    EXPECT_EQ(screen.at(14, 130), COLOR_BLUE);
    EXPECT_EQ(screen.at(15, 130), COLOR_GREY);  // its magenta border is skipped
    EXPECT_EQ(screen.at(10, 100), COLOR_GREY);
    EXPECT_EQ(screen.at(16, 110), COLOR_GREY);  // nothing past the image
  }
}

TEST(PutSprite, ClipsAtEveryEdgeAndIgnoresTheEmptyImage) {
  Screen screen;
  const Image image = borderedImage(COLOR_RED);
  // Only the top left 10 x 10 pixels fit, so the screen's last pixel shows image (9, 9), inside
  // the border.
  putSprite(screen, 630, 470, image);
  EXPECT_EQ(screen.at(630, 470), COLOR_RED);
  EXPECT_EQ(screen.at(639, 479), COLOR_BLUE);
  // Only the image's last row is left, its bottom border, in screen row 0.
  putSprite(screen, 100, -31, image);
  EXPECT_EQ(screen.at(100, 0), COLOR_RED);
  EXPECT_EQ(screen.at(101, 1), BACKGROUND_COLOR);
  putSprite(screen, 5000, -5000, image);
  putSprite(screen, 10, 10, Image{});
  EXPECT_EQ(screen.at(10, 10), BACKGROUND_COLOR);
}

// Images of every kind of run: loose pixels, short and long runs, runs of one
// colour and of many, drawn prepared and pixel by pixel at places on and
// across the edges of the screen.
TEST(PutSprite, PreparedRandomImagesDrawExactlyAsPixelByPixel) {
  std::mt19937 random(3);
  const int sizes[][2] = {{7, 7}, {32, 32}, {205, 160}, {64, 3}, {1, 1}};
  const float places[][2] = {{100, 100}, {-5, 40}, {600, 470}, {-100, -2}, {300.5f, 0}};
  for (const auto& size : sizes) {
    Image plain = createImage(size[0], size[1]);
    // Stretches of one state, opaque in one colour, opaque in many, or
    // transparent, of lengths from 1 to 40.
    std::uniform_int_distribution<int> kind(0, 2);
    std::uniform_int_distribution<int> length(1, 40);
    std::uniform_int_distribution<Color> any;
    std::size_t i = 0;
    while (i < plain.pixels.size()) {
      const int k = kind(random);
      const Color one = any(random);
      for (int n = length(random); n > 0 && i < plain.pixels.size(); --n, ++i)
        plain.pixels[i] = k == 0 ? TRANSPARENT_KEY : k == 1 ? one : any(random);
    }
    Image prepared = plain;
    prepareSprite(prepared);
    for (const auto& place : places) {
      Screen a;
      for (std::size_t p = 0; p < a.pixels.size(); ++p)
        a.pixels[p] = static_cast<Color>(p * 2654435761u);
      Screen b = a;
      putSprite(a, place[0], place[1], prepared);
      putSprite(b, place[0], place[1], plain);
      ASSERT_EQ(a.pixels, b.pixels)
          << size[0] << " x " << size[1] << " at " << place[0] << "," << place[1];
    }
  }
}

TEST(DrawText, DrawsOnlyTheStrokesInTheCurrentColour) {
  Screen screen;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 16; ++x)
      screen.pixels[static_cast<std::size_t>(y * SCREEN_WIDTH + x)] = COLOR_YELLOW;
  setColor(screen, COLOR_RED);
  drawText(screen, 0, 0, "H.");
  int red = 0;
  int yellow = 0;
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 16; ++x) {
      red += screen.at(x, y) == COLOR_RED;
      yellow += screen.at(x, y) == COLOR_YELLOW;
    }
  }
  EXPECT_GT(red, 4);
  // Two characters cover 16 x 8 = 128 pixels. If the text filled its cells, some would be neither
  // red nor yellow.
  EXPECT_EQ(red + yellow, 128);  // every other pixel kept its yellow
  EXPECT_EQ(screen.at(16, 0), BACKGROUND_COLOR);
}

// Every character, wholly on the screen and across each edge, paints exactly
// the set bits of its glyph, each tested against the screen on its own.
TEST(DrawText, PaintsEachGlyphsSetBitsOnAndAcrossTheEdges) {
  std::string text;
  for (int c = FONT_FIRST_CHAR; c <= FONT_LAST_CHAR; ++c)
    text += static_cast<char>(c);
  const float places[][2] = {{0, 0}, {100.5f, 200}, {-3, 5}, {-400, 470}, {600, -4}, {-5, -5}};
  for (const auto& place : places) {
    Screen drawn;
    for (std::size_t p = 0; p < drawn.pixels.size(); ++p)
      drawn.pixels[p] = static_cast<Color>(p * 2654435761u);
    Screen expected = drawn;
    setColor(drawn, COLOR_GREEN);
    drawText(drawn, place[0], place[1], text);
    int left = toPixel(place[0]);
    const int top = toPixel(place[1]);
    for (char c : text) {
      const Glyph& glyph = glyphFor(c);
      for (int row = 0; row < FONT_CELL; ++row) {
        for (int column = 0; column < FONT_CELL; ++column) {
          const int x = left + column;
          const int y = top + row;
          if ((glyph[static_cast<std::size_t>(row)] & (0x80u >> column)) != 0 && x >= 0 &&
              x < SCREEN_WIDTH && y >= 0 && y < SCREEN_HEIGHT) {
            expected.pixels[static_cast<std::size_t>(y * SCREEN_WIDTH + x)] = COLOR_GREEN;
          }
        }
      }
      left += FONT_CELL;
    }
    ASSERT_EQ(drawn.pixels, expected.pixels) << "at " << place[0] << "," << place[1];
  }
}

TEST(DrawText, ClipsCharacterByCharacterPixelByPixel) {
  Screen screen;
  // No colour is set, so the text comes out in a new screen's white. Here 4 x 4 pixels of the
  // first M fit, and the second would start at column 644.
  drawText(screen, 636, 476, "MM");  // only a corner of the first M shows
  drawText(screen, -4, -4, "MM");
  int lit = 0;
  for (Color c : screen.pixels)
    lit += c == COLOR_WHITE;
  EXPECT_GT(lit, 0);
  EXPECT_LT(lit, 2 * 64);
}

TEST(GrabImage, CopiesTheBlockWithBothCornersIncluded) {
  Screen screen;
  screen.pixels[0] = COLOR_RED;
  screen.pixels[31 * SCREEN_WIDTH + 31] = COLOR_GREEN;
  screen.pixels[32] = COLOR_BLUE;  // just outside the block
  Image image = createImage(32, 32);
  // Corners 0 and 31 are both copied, which makes 32 pixels a side and fills the image exactly.
  grabImage(screen, 0, 0, 31, 31, image);
  EXPECT_EQ(image.width, 32);
  EXPECT_EQ(image.at(0, 0), COLOR_RED);
  EXPECT_EQ(image.at(31, 31), COLOR_GREEN);
  EXPECT_EQ(image.at(1, 1), BACKGROUND_COLOR);
}

TEST(GrabImage, CopiesNothingWhenACornerIsOffTheScreen) {
  Screen screen;
  Image image = createImage(640, 10);
  // Column 640 is one past the edge. The grab is dropped as a whole instead of being clipped, so
  // the image keeps the transparent key it was created with.
  grabImage(screen, 1, 1, 640, 10, image);
  grabImage(screen, -1, 0, 5, 5, image);
  for (Color c : image.pixels)
    ASSERT_EQ(c, TRANSPARENT_KEY);
}

TEST(Images, AreCreatedTransparentAndDestroyedEmpty) {
  Image image = createImage(3, 7);
  EXPECT_EQ(image.pixels.size(), 21u);
  for (Color c : image.pixels)
    EXPECT_EQ(c, TRANSPARENT_KEY);
  destroyImage(image);
  EXPECT_TRUE(image.empty());
}

}  // namespace
}  // namespace zarnova
