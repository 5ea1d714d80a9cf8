// SplitMix64's finaliser: a bijection of 64-bit words that spreads every input
// bit over the whole output. The random stream draws through it, the state
// hash ends with it, and the platforms spread their clocks with it.
#pragma once

#include <cstdint>

namespace zarnova {

constexpr std::uint64_t mix64(std::uint64_t z) {
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

}  // namespace zarnova
