// Fuzzes bitmap loading: any bytes at all go through the same path as
// foell.bmp into a boss-sized image, which must come out either loaded whole
// (no larger than the image) or exactly as it was.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/sdl/sdl_bitmap.h"

namespace {

constexpr int BOSS_WIDTH = 205;
constexpr int BOSS_HEIGHT = 160;
constexpr zarnova::Color BLACK = 0xFF000000;

zarnova::Image bossImage() {
  zarnova::Image image;
  image.width = BOSS_WIDTH;
  image.height = BOSS_HEIGHT;
  image.pixels.assign(static_cast<std::size_t>(BOSS_WIDTH * BOSS_HEIGHT), BLACK);
  return image;
}

bool sameImage(const zarnova::Image& a, const zarnova::Image& b) {
  return a.width == b.width && a.height == b.height && a.pixels == b.pixels;
}

bool wellFormed(const zarnova::Image& image) {
  return image.width > 0 && image.width <= BOSS_WIDTH && image.height > 0 &&
         image.height <= BOSS_HEIGHT &&
         image.pixels.size() == static_cast<std::size_t>(image.width * image.height);
}

// Kept between runs: allocating a fresh boss image each time would cost more
// than the decoding under test.
const zarnova::Image BLACK_BOSS = bossImage();
zarnova::Image target = bossImage();

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const bool loaded = zarnova::loadBmpFromMemory(data, size, "fuzz input", target);
  if (loaded ? !wellFormed(target) : !sameImage(target, BLACK_BOSS)) std::abort();
  if (loaded) target = BLACK_BOSS;
  return 0;
}
