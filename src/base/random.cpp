// SplitMix64: one 64-bit word of state, full period, good statistics for a
// game's dice.
#include "base/random.h"

#include <cmath>

#include "base/mix64.h"

namespace zarnova {

void seedRandom(Random& random, std::uint64_t seed) {
  random.state = seed;
}

std::uint64_t nextBits(Random& random) {
  random.state += 0x9E3779B97F4A7C15ULL;
  return mix64(random.state);
}

double nextDouble(Random& random) {
  constexpr double TWO_TO_MINUS_53 = 1.0 / 9007199254740992.0;
  return static_cast<double>(nextBits(random) >> 11) * TWO_TO_MINUS_53;
}

int rndInt(Random& random, int n) {
  return static_cast<int>(std::floor(rnd(random) * n));
}

}  // namespace zarnova
