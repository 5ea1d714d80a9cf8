// Sine, cosine and arc tangent after Sun's fdlibm, as FreeBSD's msun and musl
// carry them; the polynomial coefficients and reduction constants are those
// of fdlibm. Only the medium-size argument reduction is kept: the game's
// angles lie in [0, 2 pi].
//
// ====================================================
// Copyright (C) 1993 by Sun Microsystems, Inc. All rights reserved.
//
// Developed at SunSoft, a Sun Microsystems, Inc. business.
// Permission to use, copy, modify, and distribute this
// software is freely granted, provided that this notice
// is preserved.
// ====================================================
#include "play/portable_trig.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace zarnova {
namespace {

std::uint32_t highWord(double x) {
  return static_cast<std::uint32_t>(std::bit_cast<std::uint64_t>(x) >> 32);
}

std::uint32_t lowWord(double x) {
  return static_cast<std::uint32_t>(std::bit_cast<std::uint64_t>(x));
}

// ---- sine and cosine on [-pi/4, pi/4], x + y the argument ------------------

constexpr double S1 = -1.66666666666666324348e-01;  // 0xBFC55555 55555549
constexpr double S2 = 8.33333333332248946124e-03;   // 0x3F811111 1110F8A6
constexpr double S3 = -1.98412698298579493134e-04;  // 0xBF2A01A0 19C161D5
constexpr double S4 = 2.75573137070700676789e-06;   // 0x3EC71DE3 57B1FE7D
constexpr double S5 = -2.50507602534068634195e-08;  // 0xBE5AE5E6 8A2B9CEB
constexpr double S6 = 1.58969099521155010221e-10;   // 0x3DE5D93A 5ACFD57C

// sin(x + y) for |x| <= pi/4; y the tail of x, ignored when yIsZero.
double kernelSin(double x, double y, bool yIsZero) {
  const double z = x * x;
  const double w = z * z;
  const double r = S2 + z * (S3 + z * S4) + z * w * (S5 + z * S6);
  const double v = z * x;
  if (yIsZero) return x + v * (S1 + z * r);
  return x - ((z * (0.5 * y - v * r) - y) - v * S1);
}

constexpr double C1 = 4.16666666666666019037e-02;   // 0x3FA55555 5555554C
constexpr double C2 = -1.38888888888741095749e-03;  // 0xBF56C16C 16C15177
constexpr double C3 = 2.48015872894767294178e-05;   // 0x3EFA01A0 19CB1590
constexpr double C4 = -2.75573143513906633035e-07;  // 0xBE927E4F 809C52AD
constexpr double C5 = 2.08757232129817482790e-09;   // 0x3E21EE9E BDB4B1C4
constexpr double C6 = -1.13596475577881948265e-11;  // 0xBDA8FAE9 BE8838D4

// cos(x + y) for |x| <= pi/4.
double kernelCos(double x, double y) {
  const double z = x * x;
  const double w = z * z;
  const double r = z * (C1 + z * (C2 + z * C3)) + w * w * (C4 + z * (C5 + z * C6));
  const double hz = 0.5 * z;
  const double one = 1.0 - hz;
  return one + (((1.0 - one) - hz) + (z * r - x * y));
}

// ---- x less the nearest multiple n of pi/2, as y[0] + y[1] ------------------

constexpr double TO_INTEGER = 1.5 / std::numeric_limits<double>::epsilon();
constexpr double PI_OVER_4 = 0x1.921fb54442d18p-1;
constexpr double TWO_OVER_PI = 6.36619772367581382433e-01;  // 0x3FE45F30 6DC9C883
// pi/2 in three 33-bit parts, each with the rest of pi/2 after it.
constexpr double PIO2_1 = 1.57079632673412561417e+00;   // 0x3FF921FB 54400000
constexpr double PIO2_1T = 6.07710050650619224932e-11;  // 0x3DD0B461 1A626331
constexpr double PIO2_2 = 6.07710050630396597660e-11;   // 0x3DD0B461 1A600000
constexpr double PIO2_2T = 2.02226624879595063154e-21;  // 0x3BA3198A 2E037073
constexpr double PIO2_3 = 2.02226624871116645580e-21;   // 0x3BA3198A 2E000000
constexpr double PIO2_3T = 8.47842766036889956997e-32;  // 0x397B839A 252049C1
// Reduction by the three parts serves up to this size (2^20 * pi/2).
constexpr std::uint32_t MEDIUM_LIMIT = 0x413921fb;

struct Reduced {
  int n;  // the multiple of pi/2 taken off
  double y0;
  double y1;
};

// x less k * pi/2 for a small k, in the first round of the three parts; for
// the |x| up to 9 pi/4 that are not close to a multiple of pi/2.
Reduced reduceBy(double x, int k) {
  const double z = x - k * PIO2_1;
  const double y0 = z - k * PIO2_1T;
  return {k, y0, (z - y0) - k * PIO2_1T};
}

// For pi/4 < |x| < 2^20 * pi/2: fdlibm's medium case, which is exact enough
// for every such x, after its quicker cases for |x| up to 9 pi/4.
Reduced reduce(double x) {
  const std::uint32_t ix = highWord(x) & 0x7fffffff;
  const int sign = x < 0 ? -1 : 1;
  if (ix <= 0x400f6a7a) {                                     // |x| <= 5 pi/4
    if ((ix & 0xfffff) != 0x921fb) {                          // not near pi/2 or pi
      return reduceBy(x, sign * (ix <= 0x4002d97c ? 1 : 2));  // 3 pi/4
    }
  } else if (ix <= 0x401c463b) {                           // |x| <= 9 pi/4
    if (ix <= 0x4015fdbc) {                                // |x| <= 7 pi/4
      if (ix != 0x4012d97c) return reduceBy(x, sign * 3);  // not near 3 pi/2
    } else if (ix != 0x401921fb) {                         // not near 2 pi
      return reduceBy(x, sign * 4);
    }
  }
  double fn = x * TWO_OVER_PI + TO_INTEGER - TO_INTEGER;  // rint(x / (pi/2))
  int n = static_cast<int>(fn);
  double r = x - fn * PIO2_1;
  double w = fn * PIO2_1T;  // first round, good to 85 bits
  if (r - w < -PI_OVER_4) {
    --n;
    fn -= 1;
    r = x - fn * PIO2_1;
    w = fn * PIO2_1T;
  } else if (r - w > PI_OVER_4) {
    ++n;
    fn += 1;
    r = x - fn * PIO2_1;
    w = fn * PIO2_1T;
  }
  double y0 = r - w;
  const int ex = static_cast<int>(ix >> 20);
  int ey = static_cast<int>(highWord(y0) >> 20 & 0x7ff);
  if (ex - ey > 16) {  // second round, good to 118 bits
    double t = r;
    w = fn * PIO2_2;
    r = t - w;
    w = fn * PIO2_2T - ((t - r) - w);
    y0 = r - w;
    ey = static_cast<int>(highWord(y0) >> 20 & 0x7ff);
    if (ex - ey > 49) {  // third round, good to 151 bits
      t = r;
      w = fn * PIO2_3;
      r = t - w;
      w = fn * PIO2_3T - ((t - r) - w);
      y0 = r - w;
    }
  }
  return {n, y0, (r - y0) - w};
}

constexpr std::uint32_t PI_OVER_4_HIGH = 0x3fe921fb;
constexpr std::uint32_t INFINITE_HIGH = 0x7ff00000;

// ---- arc tangent --------------------------------------------------------------

constexpr std::array<double, 4> ATAN_HI = {
    4.63647609000806093515e-01,  // atan(0.5) 0x3FDDAC67 0561BB4F
    7.85398163397448278999e-01,  // atan(1.0) 0x3FE921FB 54442D18
    9.82793723247329054082e-01,  // atan(1.5) 0x3FEF730B D281F69B
    1.57079632679489655800e+00,  // atan(inf) 0x3FF921FB 54442D18
};
constexpr std::array<double, 4> ATAN_LO = {
    2.26987774529616870924e-17,  // 0x3C7A2B7F 222F65E2
    3.06161699786838301793e-17,  // 0x3C81A626 33145C07
    1.39033110312309984516e-17,  // 0x3C700788 7AF0CBBD
    6.12323399573676603587e-17,  // 0x3C91A626 33145C07
};
constexpr std::array<double, 11> AT = {
    3.33333333333329318027e-01,  -1.99999999998764832476e-01, 1.42857142725034663711e-01,
    -1.11111104054623557880e-01, 9.09088713343650656196e-02,  -7.69187620504482999495e-02,
    6.66107313738753120669e-02,  -5.83357013379057348645e-02, 4.97687799461593236017e-02,
    -3.65315727442169155270e-02, 1.62858201153657823623e-02,
};

double portableAtan(double x) {
  std::uint32_t ix = highWord(x);
  const bool negative = (ix >> 31) != 0;
  ix &= 0x7fffffff;
  if (ix >= 0x44100000) {  // |x| >= 2^66
    if (std::isnan(x)) return x;
    return negative ? -ATAN_HI[3] : ATAN_HI[3];
  }
  int id = -1;
  if (ix < 0x3fdc0000) {            // |x| < 0.4375
    if (ix < 0x3e400000) return x;  // |x| < 2^-27
  } else {
    x = std::fabs(x);
    if (ix < 0x3ff30000) {    // |x| < 1.1875
      if (ix < 0x3fe60000) {  // 7/16 <= |x| < 11/16
        id = 0;
        x = (2.0 * x - 1.0) / (2.0 + x);
      } else {  // 11/16 <= |x| < 19/16
        id = 1;
        x = (x - 1.0) / (x + 1.0);
      }
    } else if (ix < 0x40038000) {  // |x| < 2.4375
      id = 2;
      x = (x - 1.5) / (1.0 + 1.5 * x);
    } else {  // 2.4375 <= |x| < 2^66
      id = 3;
      x = -1.0 / x;
    }
  }
  const double z = x * x;
  const double w = z * z;
  // The odd and the even terms of the series.
  const double s1 =
      z * (AT[0] + w * (AT[2] + w * (AT[4] + w * (AT[6] + w * (AT[8] + w * AT[10])))));
  const double s2 = w * (AT[1] + w * (AT[3] + w * (AT[5] + w * (AT[7] + w * AT[9]))));
  if (id < 0) return x - x * (s1 + s2);
  const auto at = static_cast<std::size_t>(id);
  const double result = ATAN_HI[at] - ((x * (s1 + s2) - ATAN_LO[at]) - x);
  return negative ? -result : result;
}

constexpr double PI = 3.1415926535897931160E+00;     // 0x400921FB 54442D18
constexpr double PI_LO = 1.2246467991473531772E-16;  // 0x3CA1A626 33145C07

}  // namespace

double portableSin(double x) {
  const std::uint32_t ix = highWord(x) & 0x7fffffff;
  if (ix <= PI_OVER_4_HIGH) {
    if (ix < 0x3e500000) return x;  // |x| < 2^-26
    return kernelSin(x, 0.0, true);
  }
  if (ix >= INFINITE_HIGH) return x - x;
  if (ix >= MEDIUM_LIMIT) return std::sin(x);
  const Reduced r = reduce(x);
  switch (r.n & 3) {
    case 0:
      return kernelSin(r.y0, r.y1, false);
    case 1:
      return kernelCos(r.y0, r.y1);
    case 2:
      return -kernelSin(r.y0, r.y1, false);
    default:
      return -kernelCos(r.y0, r.y1);
  }
}

double portableCos(double x) {
  const std::uint32_t ix = highWord(x) & 0x7fffffff;
  if (ix <= PI_OVER_4_HIGH) {
    if (ix < 0x3e46a09e) return 1.0;  // |x| < 2^-27 * sqrt(2)
    return kernelCos(x, 0.0);
  }
  if (ix >= INFINITE_HIGH) return x - x;
  if (ix >= MEDIUM_LIMIT) return std::cos(x);
  const Reduced r = reduce(x);
  switch (r.n & 3) {
    case 0:
      return kernelCos(r.y0, r.y1);
    case 1:
      return -kernelSin(r.y0, r.y1, false);
    case 2:
      return -kernelCos(r.y0, r.y1);
    default:
      return kernelSin(r.y0, r.y1, false);
  }
}

double portableAtan2(double y, double x) {
  if (std::isnan(x) || std::isnan(y)) return x + y;
  std::uint32_t ix = highWord(x);
  std::uint32_t iy = highWord(y);
  const std::uint32_t lx = lowWord(x);
  const std::uint32_t ly = lowWord(y);
  if (((ix - 0x3ff00000) | lx) == 0) return portableAtan(y);    // x = 1
  const std::uint32_t m = ((iy >> 31) & 1) | ((ix >> 30) & 2);  // 2 * sign(x) + sign(y)
  ix &= 0x7fffffff;
  iy &= 0x7fffffff;
  if ((iy | ly) == 0) {  // y = 0
    if (m < 2) return y;
    return m == 2 ? PI : -PI;
  }
  if ((ix | lx) == 0) return (m & 1) ? -PI / 2 : PI / 2;  // x = 0
  if (ix == INFINITE_HIGH) {
    if (iy == INFINITE_HIGH) {
      constexpr std::array<double, 4> BOTH_INFINITE = {PI / 4, -PI / 4, 3 * PI / 4, -3 * PI / 4};
      return BOTH_INFINITE[m];
    }
    constexpr std::array<double, 4> X_INFINITE = {0.0, -0.0, PI, -PI};
    return X_INFINITE[m];
  }
  // |y / x| > 2^64
  if (ix + (64u << 20) < iy || iy == INFINITE_HIGH) return (m & 1) ? -PI / 2 : PI / 2;
  // atan(|y / x|) without a needless underflow
  const double z = ((m & 2) && iy + (64u << 20) < ix) ? 0.0 : portableAtan(std::fabs(y / x));
  switch (m) {
    case 0:
      return z;
    case 1:
      return -z;
    case 2:
      return PI - (z - PI_LO);
    default:
      return (z - PI_LO) - PI;
  }
}

}  // namespace zarnova
