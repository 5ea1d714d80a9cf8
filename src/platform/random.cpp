// SplitMix64: one 64-bit word of state, full period, good statistics for a
// game's dice.
#include "platform/random.h"

namespace zarnova {

void seedRandom(Random& random, std::uint64_t seed) {
  random.state = seed;
}

std::uint64_t nextBits(Random& random) {
  random.state += 0x9E3779B97F4A7C15ULL;
  std::uint64_t z = random.state;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

double nextDouble(Random& random) {
  constexpr double TWO_TO_MINUS_53 = 1.0 / 9007199254740992.0;
  return static_cast<double>(nextBits(random) >> 11) * TWO_TO_MINUS_53;
}

}  // namespace zarnova
