// The game's one random stream: a seeded 64-bit generator (SplitMix64).
// Everything that rolls dice draws from it, in the order the rules give, so a
// seed and a key script replay a game exactly.
#pragma once

#include <cstdint>

namespace zarnova {

struct Random {
  std::uint64_t state = 0;
};

void seedRandom(Random& random, std::uint64_t seed);
std::uint64_t nextBits(Random& random);
// Uniform in [0, 1), built from 53 random bits: 1.0 never comes out.
double nextDouble(Random& random);

}  // namespace zarnova
