// The game's own trigonometry: correctly rounded, so the same bits on every
// machine. The table holds values worked out to 60 digits and rounded once:
// points where a C library's last bit is off.
#include "base/portable_trig.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

#include "play/heading.h"

namespace zarnova {
namespace {

// Comparing bits is stricter than ==, which takes 0.0 and -0.0 as equal.
std::uint64_t bitsOf(double d) {
  return std::bit_cast<std::uint64_t>(d);
}

// How many representable doubles lie between a and b (same sign).
std::uint64_t ulpsApart(double a, double b) {
  // With the sign bit masked off, the bits of finite doubles, read as integers, rise in step with
  // their magnitude, so neighbours differ by 1. The mask also makes 1.0 and -1.0 look 0 apart,
  // which is why both arguments must have the same sign.
  const std::uint64_t x = bitsOf(a) & 0x7FFFFFFFFFFFFFFFull;
  const std::uint64_t y = bitsOf(b) & 0x7FFFFFFFFFFFFFFFull;
  return x > y ? x - y : y - x;
}

// Rows for sin and cos leave b at 0, and evaluate ignores it.
struct Exact {
  const char* function;
  double a;  // the argument, or y of atan2
  double b;  // x of atan2
  double correctlyRounded;
};

double evaluate(const Exact& row) {
  const std::string_view f = row.function;
  if (f == "sin") return portableSin(row.a);
  if (f == "cos") return portableCos(row.a);
  // Every name other than "sin" and "cos" ends up here, so a row's function must be spelt exactly.
  return portableAtan2(row.a, row.b);
}

TEST(PortableTrig, GivesTheCorrectlyRoundedValue) {
  // Hexadecimal literals state each double exactly, with no decimal rounding. The sine of the
  // double nearest pi is not 0: that double falls short of pi by about 0x1.1a62633145c07p-53, and
  // for so small a gap the sine equals the gap.
  const Exact rows[] = {
      {"sin", 0x1.158fdd7495aaep-4, 0x0.0p+0, 0x1.15597f11060dbp-4},
      {"cos", 0x1.158fdd7495aaep-4, 0x0.0p+0, 0x1.fed32cd3d421dp-1},
      {"sin", 0x1.de0b7aeb91611p-4, 0x0.0p+0, 0x1.dcf5d795df14dp-4},
      {"cos", 0x1.de0b7aeb91611p-4, 0x0.0p+0, 0x1.fc8454693cb27p-1},
      {"sin", 0x1.2adbc38b00190p-3, 0x0.0p+0, 0x1.29cc849e538cfp-3},
      {"cos", 0x1.2adbc38b00190p-3, 0x0.0p+0, 0x1.fa8ee80a23093p-1},
      {"sin", 0x1.34300ed05f724p-3, 0x0.0p+0, 0x1.3306a1079bc2dp-3},
      {"cos", 0x1.34300ed05f724p-3, 0x0.0p+0, 0x1.fa36bdb2616adp-1},
      {"sin", 0x1.41f4d9b5dfcf2p-3, 0x0.0p+0, 0x1.40a1c8f532247p-3},
      {"cos", 0x1.41f4d9b5dfcf2p-3, 0x0.0p+0, 0x1.f9afb561ea1cfp-1},
      {"sin", 0x1.5c666dbd99541p-3, 0x0.0p+0, 0x1.5ab8db7f04db9p-3},
      {"cos", 0x1.5c666dbd99541p-3, 0x0.0p+0, 0x1.f89bf7406d921p-1},
      {"atan2", -0x1.df00000000000p+8, 0x1.1000000000000p+9, -0x1.71a2c160c5b5fp-1},
      {"atan2", -0x1.de00000000000p+8, 0x1.cf00000000000p+8, -0x1.9a48e204cca9dp-1},
      {"atan2", -0x1.dd00000000000p+8, 0x1.2880000000000p+9, -0x1.5ad5500f84d2fp-1},
      {"atan2", -0x1.da00000000000p+8, 0x1.b000000000000p+7, -0x1.24a9c62287053p+0},
      {"atan2", -0x1.da00000000000p+8, 0x1.3780000000000p+9, -0x1.4d012386602b3p-1},
      {"atan2", -0x1.d800000000000p+8, 0x1.f000000000000p+7, -0x1.1646c285b1d8dp+0},
      {"sin", 0x1.921fb54442d18p+0, 0, 1.0},                    // pi / 2
      {"cos", 0x1.921fb54442d18p+0, 0, 0x1.1a62633145c07p-54},  // the double nearest pi / 2
      {"sin", 0x1.921fb54442d18p+1, 0, 0x1.1a62633145c07p-53},  // and pi
      {"cos", 0x1.921fb54442d18p+1, 0, -1.0},
      {"atan2", 1, 1, 0x1.921fb54442d18p-1},     // pi / 4
      {"atan2", 0, -1, 0x1.921fb54442d18p+1},    // pi
      {"atan2", -1, -1, -0x1.2d97c7f3321d2p+1},  // -3 pi / 4
      {"atan2", 1, 0, 0x1.921fb54442d18p+0},     // pi / 2
  };
  for (const Exact& row : rows) {
    EXPECT_EQ(bitsOf(evaluate(row)), bitsOf(row.correctlyRounded))
        << row.function << "(" << row.a << ", " << row.b << ") = " << std::hexfloat << evaluate(row)
        << ", not " << row.correctlyRounded;
  }
}

TEST(PortableTrig, WithinOneUlpOfTheLibraryOverTheGamesAngles) {
  // Both ends are included, 0 and the full turn. One unit in the last place is allowed because the
  // library's own last bit may be off, so demanding equality could fail on some machines.
  for (int step = 0; step <= 20000; ++step) {
    const double angle = TWO_PI * step / 20000;
    ASSERT_LE(ulpsApart(portableSin(angle), std::sin(angle)), 1u) << angle;
    ASSERT_LE(ulpsApart(portableCos(angle), std::cos(angle)), 1u) << angle;
  }
  // Steps of 7 from -480 pass from -4 to 3, so dy is never 0 and the two results share a sign, as
  // ulpsApart needs. dx does reach 0, which covers the vertical directions.
  for (int dy = -480; dy <= 480; dy += 7) {
    for (int dx = -640; dx <= 640; dx += 5) {
      ASSERT_LE(ulpsApart(portableAtan2(dy, dx), std::atan2(dy, dx)), 1u) << dx << ", " << dy;
    }
  }
}

TEST(PortableTrig, ZerosInfinitiesAndNaNAsTheLibrary) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(bitsOf(portableSin(0.0)), bitsOf(0.0));
  // Sine is odd, so a negative zero must come back negative; only the comparison of bits can tell.
  EXPECT_EQ(bitsOf(portableSin(-0.0)), bitsOf(-0.0));
  EXPECT_EQ(portableCos(0.0), 1.0);
  EXPECT_EQ(bitsOf(portableAtan2(0.0, 0.0)), bitsOf(0.0));
  EXPECT_EQ(bitsOf(portableAtan2(-0.0, 5.0)), bitsOf(-0.0));
  // The sign of a zero x matters: atan2(0.0, 0.0) is 0, but with x = -0.0 it is pi.
  EXPECT_EQ(bitsOf(portableAtan2(0.0, -0.0)), bitsOf(std::atan2(0.0, -0.0)));
  EXPECT_EQ(bitsOf(portableAtan2(-0.0, -3.0)), bitsOf(std::atan2(-0.0, -3.0)));
  EXPECT_EQ(bitsOf(portableAtan2(-2.0, 0.0)), bitsOf(std::atan2(-2.0, 0.0)));
  // NaN compares unequal even to itself, so these results are checked with isnan instead of
  // EXPECT_EQ.
  EXPECT_TRUE(std::isnan(portableSin(inf)));
  EXPECT_TRUE(std::isnan(portableCos(nan)));
  EXPECT_TRUE(std::isnan(portableAtan2(nan, 1.0)));
  EXPECT_EQ(portableAtan2(inf, inf), std::atan2(inf, inf));
}

}  // namespace
}  // namespace zarnova
