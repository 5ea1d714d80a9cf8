// Checks the committed boss picture, assets/foell.bmp, as the game reads it:
// through SDL's bitmap loader, its size, its see-through magenta, its mirror
// symmetry, how much of the frame it fills and the colours it is painted in.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <vector>

namespace zarnova {
namespace {

constexpr int EXPECTED_WIDTH = 205;
constexpr int EXPECTED_HEIGHT = 160;
constexpr std::uint32_t MAGENTA = 0xFF00FF;

// The game's sprite colours, then the shades the picture may model with.
constexpr std::uint32_t GREEN = 0x00FF00, RED = 0xFF0000, BLUE = 0x0000FF, WHITE = 0xFFFFFF,
                        YELLOW = 0xFFFF00, GREY = 0x808080, BLACK = 0x000000;
const std::set<std::uint32_t> SPRITE_COLOURS{GREEN, RED, BLUE, WHITE, YELLOW, GREY, BLACK};
const std::set<std::uint32_t> SHADES{0x404040, 0xC0C0C0, 0x008000, 0x800000, 0x000080};

// A sprite colour counts as used only if enough pixels carry it to be seen.
constexpr int VISIBLE_PIXELS = 20;
constexpr int MIN_SPRITE_COLOURS = 5;
constexpr double MIN_OPAQUE_SHARE = 0.40;
constexpr double MAX_ASYMMETRIC_SHARE = 0.005;
constexpr double MIN_SPAN_SHARE = 0.9;

// The bitmap loaded once, as 0xRRGGBB per pixel, row by row from the top.
class BossPicture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    SDL_Surface* loaded = SDL_LoadBMP(ZARNOVA_SOURCE_DIR "/assets/foell.bmp");
    ASSERT_NE(loaded, nullptr) << SDL_GetError();
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(argb, nullptr) << SDL_GetError();
    width_ = argb->w;
    height_ = argb->h;
    pixels_.assign(std::size_t(width_ * height_), 0);
    const auto* bytes = static_cast<const std::uint8_t*>(argb->pixels);
    for (int y = 0; y < height_; ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(bytes + y * argb->pitch);
      for (int x = 0; x < width_; ++x)
        pixels_[std::size_t(y * width_ + x)] = row[x] & 0xFFFFFF;
    }
    SDL_FreeSurface(argb);
  }

  static std::uint32_t at(int x, int y) { return pixels_[std::size_t(y * width_ + x)]; }
  static bool opaque(int x, int y) { return at(x, y) != MAGENTA; }
  static int pixelCount() { return width_ * height_; }

  static inline int width_ = 0;
  static inline int height_ = 0;
  static inline std::vector<std::uint32_t> pixels_;
};

TEST_F(BossPicture, HasTheBossSizeWithSeeThroughCorners) {
  ASSERT_EQ(width_, EXPECTED_WIDTH);
  ASSERT_EQ(height_, EXPECTED_HEIGHT);
  const int right = width_ - 1;
  const int bottom = height_ - 1;
  for (auto [x, y] : {std::pair{0, 0}, {right, 0}, {0, bottom}, {right, bottom}}) {
    EXPECT_EQ(at(x, y), MAGENTA) << "corner (" << x << ", " << y << ")";
  }
}

TEST_F(BossPicture, IsLeftRightSymmetric) {
  ASSERT_EQ(width_, EXPECTED_WIDTH);
  int mismatches = 0;
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_ / 2; ++x) {
      if (at(x, y) != at(width_ - 1 - x, y)) ++mismatches;
    }
  }
  EXPECT_LE(mismatches, int(pixelCount() * MAX_ASYMMETRIC_SHARE));
}

TEST_F(BossPicture, FillsTheFrame) {
  ASSERT_EQ(width_, EXPECTED_WIDTH);
  int opaqueCount = 0;
  int left = width_, right = -1, top = height_, bottom = -1;
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      if (!opaque(x, y)) continue;
      ++opaqueCount;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  EXPECT_GE(opaqueCount, int(pixelCount() * MIN_OPAQUE_SHARE));
  // The ship spans nearly the whole frame both ways, not a small blob in it.
  EXPECT_GE(right - left + 1, int(width_ * MIN_SPAN_SHARE));
  EXPECT_GE(bottom - top + 1, int(height_ * MIN_SPAN_SHARE));
}

TEST_F(BossPicture, IsPaintedInTheSpritePalette) {
  ASSERT_EQ(width_, EXPECTED_WIDTH);
  std::map<std::uint32_t, int> uses;
  for (std::uint32_t pixel : pixels_)
    ++uses[pixel];
  int spriteColoursSeen = 0;
  std::vector<std::uint32_t> strays;
  for (auto [colour, count] : uses) {
    if (SPRITE_COLOURS.count(colour) && count >= VISIBLE_PIXELS) ++spriteColoursSeen;
    if (colour != MAGENTA && !SPRITE_COLOURS.count(colour) && !SHADES.count(colour)) {
      strays.push_back(colour);
    }
  }
  EXPECT_GE(spriteColoursSeen, MIN_SPRITE_COLOURS);
  // Blended or off-by-one colours would show as fringes against the stars.
  EXPECT_TRUE(strays.empty()) << strays.size() << " stray colours, the first 0x" << std::hex
                              << (strays.empty() ? 0 : strays.front());
}

}  // namespace
}  // namespace zarnova
