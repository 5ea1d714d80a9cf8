// The state hash: every field of the list fed as 64-bit words into a chain of
// bijective mixing steps, so two states that differ in a single field always
// hash differently, and several differences collide only by chance (one in
// 2^64). About 8,000 words for a full shield, a few microseconds a pass.
#include "demo/state_hash.h"

#include <bit>
#include <cstdio>
#include <type_traits>

#include "base/mix64.h"
#include "demo/world_fields.h"

namespace zarnova {
namespace {

// A whole number as the unsigned bits of its own width.
template <class T>
std::uint64_t bitsOf(T value) {
  if constexpr (std::is_enum_v<T>) {
    return static_cast<std::uint64_t>(value);
  } else {
    return static_cast<std::uint64_t>(static_cast<std::make_unsigned_t<T>>(value));
  }
}

class Hasher {
 public:
  explicit Hasher(std::string_view leftOut = {}) : leftOut_(leftOut) {}

  template <class T>
  void part(std::string_view name, const T& value, int shift) {
    if (name != leftOut_) word_ |= bitsOf(value) << shift;
  }
  void endWord() {
    add(word_);
    word_ = 0;
  }
  void real(std::string_view name, double value) {
    if (name != leftOut_) add(std::bit_cast<std::uint64_t>(value));
  }
  void text(std::string_view name, const std::string& value) {
    if (name == leftOut_) return;
    add(static_cast<std::uint64_t>(value.size()));
    for (char letter : value)
      add(static_cast<std::uint64_t>(static_cast<unsigned char>(letter)));
  }
  void pool(std::string_view name, const EntityPool& pool) {
    if (name == leftOut_) return;
    add(bitsOf(pool.count()));
    for (std::int32_t i = 0; i < pool.count(); ++i)
      visitEntity(pool[i], *this);
  }
  template <class Records>
  void records(std::string_view name, const Records& records) {
    if (name == leftOut_) return;
    for (const Entity& e : records)
      visitEntity(e, *this);
  }
  // Left out with their count too: the count says how many are fed.
  void bricks(std::string_view name, std::string_view countName, const Shields& shields) {
    if (name == leftOut_ || countName == leftOut_) return;
    for (std::int32_t i = 0; i < shields.brickCount; ++i) {
      const ShieldBrick& b = shields.bricks[static_cast<std::size_t>(i)];
      add(bitsOf(b.x) << 32 | bitsOf(b.y));
      add(bitsOf(b.alive));
    }
  }
  void beginRecord(std::string_view) {}
  void endRecord() {}

  std::uint64_t finish() const {
    // Mixed once more, so that nearby states look nothing alike.
    return mix64(hash_);
  }

 private:
  void add(std::uint64_t word) {
    // Multiplying by an odd number and xor-shifting right are both
    // invertible, so the step is a bijection of the running value.
    const std::uint64_t h = (hash_ ^ word) * MULTIPLIER;
    hash_ = h ^ (h >> 29);
  }

  static constexpr std::uint64_t MULTIPLIER = 0x9E3779B97F4A7C15ULL;
  std::uint64_t hash_ = 0x5A524E4F56410001ULL;
  std::uint64_t word_ = 0;
  std::string_view leftOut_;
};

}  // namespace

std::uint64_t hashWorldWithout(const World& world, std::string_view leftOut) {
  Hasher hasher(leftOut);
  visitWorldFields(world, hasher);
  return hasher.finish();
}

std::uint64_t hashWorld(const World& world) {
  return hashWorldWithout(world, {});
}

std::string hashToHex(std::uint64_t hash) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

}  // namespace zarnova
