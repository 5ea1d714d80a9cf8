// The game's own trigonometry: as accurate as the C library's (within one
// unit in the last place), exactly fdlibm's answers where they are known,
// and the same bits for every heading of the screen on every machine.
#include "play/portable_trig.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "play/heading.h"

namespace zarnova {
namespace {

std::uint64_t bitsOf(double d) {
  return std::bit_cast<std::uint64_t>(d);
}

// How many representable doubles lie between a and b (same sign).
std::uint64_t ulpsApart(double a, double b) {
  const std::uint64_t x = bitsOf(a) & 0x7FFFFFFFFFFFFFFFull;
  const std::uint64_t y = bitsOf(b) & 0x7FFFFFFFFFFFFFFFull;
  return x > y ? x - y : y - x;
}

TEST(PortableTrig, WithinOneUlpOfTheLibraryOverTheGamesAngles) {
  for (int step = 0; step <= 100000; ++step) {
    const double angle = TWO_PI * step / 100000;
    EXPECT_LE(ulpsApart(portableSin(angle), std::sin(angle)), 1u) << angle;
    EXPECT_LE(ulpsApart(portableCos(angle), std::cos(angle)), 1u) << angle;
  }
  for (int dy = -480; dy <= 480; dy += 7) {
    for (int dx = -640; dx <= 640; dx += 5) {
      EXPECT_LE(ulpsApart(portableAtan2(dy, dx), std::atan2(dy, dx)), 1u) << dx << ", " << dy;
    }
  }
}

// Each row: the function, its argument(s), and fdlibm's answer bit for bit.
// The first rows are points where C libraries disagree in the last bit.
struct Known {
  const char* what;
  double y;
  double x;
  std::uint64_t bits;
};

TEST(PortableTrig, FdlibmsAnswersBitForBit) {
  const Known rows[] = {
      {"atan2", -480, -639, 0xc003fa8dcf6ffdf2ull},
      {"atan2", -480, -635, 0xc003f45f782a427aull},
      {"atan2", -480, -634, 0xc003f2d1e619bae6ull},
      {"atan2", 0, -1, 0x400921fb54442d18ull},   // pi
      {"atan2", 1, 0, 0x3ff921fb54442d18ull},    // pi / 2
      {"atan2", -1, -1, 0xc002d97c7f3321d2ull},  // -3 pi / 4
      {"atan2", 0, 1, 0},
  };
  for (const Known& row : rows) {
    EXPECT_EQ(bitsOf(portableAtan2(row.y, row.x)), row.bits)
        << row.what << "(" << row.y << ", " << row.x << ")";
  }
  EXPECT_EQ(bitsOf(portableSin(0.0)), bitsOf(0.0));
  EXPECT_EQ(bitsOf(portableSin(-0.0)), bitsOf(-0.0));
  EXPECT_EQ(portableCos(0.0), 1.0);
  EXPECT_TRUE(std::isnan(portableSin(std::numeric_limits<double>::infinity())));
  EXPECT_TRUE(std::isnan(portableAtan2(std::numeric_limits<double>::quiet_NaN(), 1.0)));
}

// Every heading from the title's centre and every step along it, folded into
// one number: the same number in the page's build (emscripten, over another
// C library), which the browser tests prove by replaying the golden demos to
// the desktop's hashes.
TEST(PortableTrig, EveryHeadingOfTheScreenFoldsToTheSameNumber) {
  std::uint64_t fold = 1469598103934665603ull;
  auto add = [&fold](double d) {
    fold ^= bitsOf(d);
    fold *= 1099511628211ull;
  };
  for (int y = 0; y < 480; y += 3) {
    for (int x = 0; x < 640; x += 3) {
      const double heading = headingTo(320, 240, x, y);
      const double angle = (THREE_HUNDRED_SIXTY_PI - heading * PI) / DEGREES_PER_HALF_TURN;
      add(heading);
      add(portableCos(angle));
      add(portableSin(angle));
    }
  }
  EXPECT_EQ(fold, 0x06d6ec45fe3a9a21ull);
}

}  // namespace
}  // namespace zarnova
