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

// The rules' dice: the next number of the stream, uniform in [0, 1).
inline double rnd(Random& random) {
  return nextDouble(random);
}
// floor(rnd() * n): each of 0 .. n-1 with equal chance.
int rndInt(Random& random, int n);

}  // namespace zarnova
