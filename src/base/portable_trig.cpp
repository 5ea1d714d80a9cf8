// Sine, cosine and arc tangent in double-double arithmetic. A double-double
// is an unevaluated sum hi + lo of two doubles with |lo| <= ulp(hi) / 2; the
// error-free sums and products below (Knuth's two-sum, Dekker's split
// product) need only IEEE double arithmetic rounded to nearest, which every
// build of the game has. The series are summed far past double precision, so
// rounding hi + lo to one double gives the correctly rounded result except in
// cases closer to a rounding boundary than 2^-100 of the value, which no
// heading of the game comes near.
//
// The game is compiled with floating-point contraction off (see
// CMakeLists.txt): a fused multiply-add would change the error-free steps.
#include "base/portable_trig.h"

#include <cmath>

namespace zarnova {
namespace {

struct DoubleDouble {
  double hi = 0;
  double lo = 0;
};

// s + e == a + b exactly.
DoubleDouble twoSum(double a, double b) {
  const double s = a + b;
  const double bb = s - a;
  const double e = (a - (s - bb)) + (b - bb);
  return {s, e};
}

// For |a| >= |b|.
DoubleDouble quickTwoSum(double a, double b) {
  const double s = a + b;
  return {s, b - (s - a)};
}

// Splits a into two halves of 26 bits each, exactly.
DoubleDouble split(double a) {
  constexpr double SPLITTER = 134217729.0;  // 2^27 + 1
  const double t = SPLITTER * a;
  const double hi = t - (t - a);
  return {hi, a - hi};
}

// p + e == a * b exactly.
DoubleDouble twoProduct(double a, double b) {
  const double p = a * b;
  const DoubleDouble x = split(a);
  const DoubleDouble y = split(b);
  const double e = ((x.hi * y.hi - p) + x.hi * y.lo + x.lo * y.hi) + x.lo * y.lo;
  return {p, e};
}

DoubleDouble add(DoubleDouble a, DoubleDouble b) {
  DoubleDouble s = twoSum(a.hi, b.hi);
  const DoubleDouble t = twoSum(a.lo, b.lo);
  s.lo += t.hi;
  s = quickTwoSum(s.hi, s.lo);
  s.lo += t.lo;
  return quickTwoSum(s.hi, s.lo);
}

DoubleDouble negate(DoubleDouble a) {
  return {-a.hi, -a.lo};
}

DoubleDouble multiply(DoubleDouble a, DoubleDouble b) {
  DoubleDouble p = twoProduct(a.hi, b.hi);
  p.lo += a.hi * b.lo + a.lo * b.hi;
  return quickTwoSum(p.hi, p.lo);
}

DoubleDouble multiply(DoubleDouble a, double b) {
  DoubleDouble p = twoProduct(a.hi, b);
  p.lo += a.lo * b;
  return quickTwoSum(p.hi, p.lo);
}

// Long division: two quotient digits and a correction.
DoubleDouble divide(DoubleDouble a, DoubleDouble b) {
  const double q1 = a.hi / b.hi;
  DoubleDouble r = add(a, negate(multiply(b, q1)));
  const double q2 = r.hi / b.hi;
  r = add(r, negate(multiply(b, q2)));
  const double q3 = r.hi / b.hi;
  return add(quickTwoSum(q1, q2), DoubleDouble{q3, 0});
}

double toDouble(DoubleDouble a) {
  return a.hi + a.lo;
}

// pi / 2 in three parts (about 160 bits), for a reduction that keeps its
// precision when the argument lies close to a multiple of pi / 2.
constexpr double PI_OVER_2_HI = 0x1.921fb54442d18p+0;
constexpr double PI_OVER_2_MID = 0x1.1a62633145c07p-54;
constexpr double PI_OVER_2_LO = -0x1.f1976b7ed8fbcp-110;
constexpr DoubleDouble PI_OVER_2 = {PI_OVER_2_HI, PI_OVER_2_MID};
constexpr DoubleDouble PI = {0x1.921fb54442d18p+1, 0x1.1a62633145c07p-53};
// Beyond this the quadrant count k times pi / 2 loses bits of the reduction.
constexpr double REDUCTION_LIMIT = 1.0e6;

// atan(k / 8) for k = 0 .. 8.
constexpr DoubleDouble ATAN_OF_EIGHTHS[] = {
    {0, 0},
    {0x1.fd5ba9aac2f6ep-4, -0x1.cd37686760c17p-59},
    {0x1.f5b75f92c80ddp-3, 0x1.8ab6e3cf7afbdp-57},
    {0x1.6f61941e4def1p-2, -0x1.c63aae6f6e918p-56},
    {0x1.dac670561bb4fp-2, 0x1.a2b7f222f65e2p-56},
    {0x1.1e00babdefeb4p-1, -0x1.928df287a668fp-58},
    {0x1.4978fa3269ee1p-1, 0x1.2419a87f2a458p-56},
    {0x1.700a7c5784634p-1, -0x1.8c34d25aadef6p-56},
    {0x1.921fb54442d18p-1, 0x1.1a62633145c07p-55},
};
constexpr int EIGHTHS = 8;

// Terms of the series are added while they still matter at 2^-110 of 1.
constexpr double NEGLIGIBLE = 0x1p-110;

// x - k pi / 2 with |result| <= pi / 4 (a little more at worst), and k.
DoubleDouble reduce(double x, long& k) {
  const double quadrants = std::nearbyint(x / PI_OVER_2_HI);
  k = static_cast<long>(quadrants);
  // Each product is exact as two doubles; their sum is kept to ~160 bits.
  const DoubleDouble a = twoProduct(quadrants, PI_OVER_2_HI);
  const DoubleDouble b = twoProduct(quadrants, PI_OVER_2_MID);
  const double c = quadrants * PI_OVER_2_LO;
  DoubleDouble r = add(DoubleDouble{x, 0}, negate(a));
  r = add(r, negate(b));
  return add(r, DoubleDouble{-c, 0});
}

// sin r and cos r for |r| <= pi / 4, by their Taylor series.
void sinCosReduced(DoubleDouble r, DoubleDouble& sine, DoubleDouble& cosine) {
  const DoubleDouble r2 = multiply(r, r);
  sine = r;
  cosine = {1, 0};
  DoubleDouble sineTerm = r;
  DoubleDouble cosineTerm = {1, 0};
  for (int n = 1; std::fabs(sineTerm.hi) > NEGLIGIBLE || std::fabs(cosineTerm.hi) > NEGLIGIBLE;
       ++n) {
    // The next terms: times -r^2 / ((2n)(2n+1)) and -r^2 / ((2n-1)(2n)).
    sineTerm = divide(multiply(sineTerm, negate(r2)),
                      DoubleDouble{static_cast<double>((2 * n) * (2 * n + 1)), 0});
    cosineTerm = divide(multiply(cosineTerm, negate(r2)),
                        DoubleDouble{static_cast<double>((2 * n - 1) * (2 * n)), 0});
    sine = add(sine, sineTerm);
    cosine = add(cosine, cosineTerm);
  }
}

// atan t for 0 <= t <= 1: atan t = atan c + atan((t - c) / (1 + t c)) with
// c the nearest eighth, then the series of the small remainder.
DoubleDouble atanOfUnit(DoubleDouble t) {
  const int k = static_cast<int>(std::nearbyint(t.hi * EIGHTHS));
  const double c = static_cast<double>(k) / EIGHTHS;
  const DoubleDouble u =
      divide(add(t, DoubleDouble{-c, 0}), add(DoubleDouble{1, 0}, multiply(t, c)));
  const DoubleDouble u2 = multiply(u, u);
  DoubleDouble sum = u;
  DoubleDouble power = u;
  for (int n = 3; std::fabs(power.hi) > NEGLIGIBLE; n += 2) {
    power = multiply(power, negate(u2));
    sum = add(sum, divide(power, DoubleDouble{static_cast<double>(n), 0}));
  }
  return add(ATAN_OF_EIGHTHS[k], sum);
}

}  // namespace

double portableSin(double x) {
  if (!std::isfinite(x) || std::fabs(x) > REDUCTION_LIMIT) return std::sin(x);
  if (x == 0) return x;  // keeps the sign of zero
  long k = 0;
  DoubleDouble sine;
  DoubleDouble cosine;
  sinCosReduced(reduce(x, k), sine, cosine);
  switch (k & 3) {
    case 0:
      return toDouble(sine);
    case 1:
      return toDouble(cosine);
    case 2:
      return -toDouble(sine);
    default:
      return -toDouble(cosine);
  }
}

double portableCos(double x) {
  if (!std::isfinite(x) || std::fabs(x) > REDUCTION_LIMIT) return std::cos(x);
  long k = 0;
  DoubleDouble sine;
  DoubleDouble cosine;
  sinCosReduced(reduce(x, k), sine, cosine);
  switch (k & 3) {
    case 0:
      return toDouble(cosine);
    case 1:
      return -toDouble(sine);
    case 2:
      return -toDouble(cosine);
    default:
      return toDouble(sine);
  }
}

double portableAtan2(double y, double x) {
  if (!std::isfinite(x) || !std::isfinite(y)) return std::atan2(y, x);
  const bool negativeX = std::signbit(x);
  if (y == 0) {
    // atan2(+-0, x) is +-0 for x > 0 or +0, +-pi for x < 0 or -0.
    return negativeX ? std::copysign(toDouble(PI), y) : y;
  }
  if (x == 0) return std::copysign(PI_OVER_2_HI, y);
  const double ax = std::fabs(x);
  const double ay = std::fabs(y);
  DoubleDouble angle;
  if (ay <= ax) {
    angle = atanOfUnit(divide(DoubleDouble{ay, 0}, DoubleDouble{ax, 0}));
  } else {
    angle = add(PI_OVER_2, negate(atanOfUnit(divide(DoubleDouble{ax, 0}, DoubleDouble{ay, 0}))));
  }
  if (negativeX) angle = add(PI, negate(angle));
  const double result = toDouble(angle);
  return std::signbit(y) ? -result : result;
}

}  // namespace zarnova
