// The state hash: every field fed as 64-bit words into a chain of bijective
// mixing steps, so two states that differ in a single field always hash
// differently, and several differences collide only by chance (one in 2^64).
// About 8,000 words for a full shield, a few microseconds a pass.
#include "demo/state_hash.h"

#include <bit>
#include <cstdio>

#include "world.h"

namespace zarnova {
namespace {

class Hasher {
 public:
  void add(std::uint64_t word) {
    // Multiplying by an odd number and xor-shifting right are both
    // invertible, so the step is a bijection of the running value.
    std::uint64_t h = (hash_ ^ word) * MULTIPLIER;
    hash_ = h ^ (h >> 29);
  }
  void add(double value) { add(std::bit_cast<std::uint64_t>(value)); }
  void add(std::int32_t value) {
    add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(value)));
  }

  void add(const Entity& e) {
    add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(e.targetX)) << 32 |
        static_cast<std::uint32_t>(e.targetY));
    add(std::uint64_t{e.timer} | std::uint64_t{e.fireTimer} << 8 | std::uint64_t{e.alive} << 16 |
        std::uint64_t{e.speed} << 24 | std::uint64_t{e.frame} << 32 |
        std::uint64_t{e.tripleShot} << 40 | std::uint64_t{e.tripleShotTimer} << 48 |
        std::uint64_t{e.hitPoints} << 56);
    add(e.direction);
    add(e.x);
    add(e.y);
    add(static_cast<std::uint64_t>(e.sprites[0]) << 32 | static_cast<std::uint64_t>(e.sprites[1]));
  }

  void add(const EntityPool& pool) {
    add(pool.count());
    for (std::int32_t i = 0; i < pool.count(); ++i)
      add(pool[i]);
  }

  template <class Records>
  void addAll(const Records& records) {
    for (const Entity& e : records)
      add(e);
  }

  std::uint64_t finish() const {
    // splitmix64's finaliser, so that nearby states look nothing alike.
    std::uint64_t z = hash_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }

 private:
  static constexpr std::uint64_t MULTIPLIER = 0x9E3779B97F4A7C15ULL;
  std::uint64_t hash_ = 0x5A524E4F56410001ULL;
};

}  // namespace

std::uint64_t hashWorld(const World& w) {
  Hasher h;
  h.add(std::uint64_t{w.pass} << 32 | std::uint64_t{w.spentKeys.held} << 16 | w.input.held);
  h.add(std::uint64_t{w.gameState} | std::uint64_t{w.english} << 8 |
        std::uint64_t{w.sfxVolume} << 16 | std::uint64_t{w.lives} << 24 |
        std::uint64_t{w.level} << 32 | std::uint64_t{w.playerFrame} << 40 |
        std::uint64_t{w.countdownStep} << 48 | std::uint64_t{w.respawnDelay} << 56);
  h.add(static_cast<std::uint64_t>(w.bonusLetters.size()));
  for (char letter : w.bonusLetters)
    h.add(static_cast<std::uint64_t>(static_cast<unsigned char>(letter)));
  h.add(w.random.state);
  h.add(w.player);
  h.add(w.playerShots);
  h.add(w.alienBombs);
  h.add(w.impacts);
  h.add(w.explosions);
  h.add(w.aliens);
  h.add(std::uint64_t{w.shieldSlots});
  h.add(w.shields.brickCount);
  h.add(w.shields.bricksStanding);
  for (std::int32_t i = 0; i < w.shields.brickCount; ++i) {
    const ShieldBrick& b = w.shields.bricks[static_cast<std::size_t>(i)];
    h.add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(b.x)) << 32 |
          static_cast<std::uint32_t>(b.y));
    h.add(b.alive);
  }
  h.add(w.saucer);
  h.add(w.capsule);
  h.add(w.boss);
  h.addAll(w.fallingStars);
  h.addAll(w.crossStars);
  h.addAll(w.titleDots);
  return h.finish();
}

std::string hashToHex(std::uint64_t hash) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

}  // namespace zarnova
