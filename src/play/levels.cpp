// The level advance, run in the middle of the shot pass that destroyed the
// last alien of a wave, and the practice start's jump to a later level: both
// set a level up the same way.
#include "play/levels.h"

#include "play/aliens.h"
#include "play/boss.h"
#include "play/field.h"
#include "play/shields.h"
#include "world/world.h"

namespace zarnova {
namespace {

// The wave of a level with fresh shields, or the boss, behind shields only
// for a player who earned every letter.
void placeLevel(World& world) {
  if (world.level <= LAST_WAVE_LEVEL) {
    spawnWave(world);
    buildShields(world);
  } else {
    startBoss(world);
    if (world.bonusLetters == LEVEL_LETTERS) buildShields(world);
  }
}

}  // namespace

void advanceLevel(World& world) {
  if (world.level >= 1 && world.level <= LAST_WAVE_LEVEL && shieldsIntact(world)) {
    world.bonusLetters += LEVEL_LETTERS[static_cast<std::size_t>(world.level - 1)];
  }
  clearFieldForNextLevel(world);
  ++world.level;
  placeLevel(world);
}

void jumpToLevel(World& world, int level, std::string_view bonusLetters) {
  world.bonusLetters = std::string(bonusLetters);
  if (level <= 1) return;
  clearFieldForLevelJump(world);
  world.level = static_cast<std::uint8_t>(level);
  if (level > LAST_WAVE_LEVEL) world.aliens.clear();  // the boss level has no wave
  placeLevel(world);
}

bool bonusLettersInOrder(std::string_view letters) {
  std::size_t next = 0;
  for (char letter : letters) {
    const std::size_t at = LEVEL_LETTERS.find(letter, next);
    if (at == std::string_view::npos) return false;
    next = at + 1;
  }
  return true;
}

}  // namespace zarnova
