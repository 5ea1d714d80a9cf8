// The level advance, run in the middle of the shot pass that destroyed the
// last alien of a wave.
#include "play/levels.h"

#include "hazards/boss.h"
#include "play/aliens.h"
#include "play/field.h"
#include "play/shields.h"
#include "world.h"

namespace zarnova {

void advanceLevel(World& world) {
  if (world.level >= 1 && world.level <= LAST_WAVE_LEVEL && shieldsIntact(world)) {
    world.bonusLetters += LEVEL_LETTERS[static_cast<std::size_t>(world.level - 1)];
  }
  clearFieldForNextLevel(world);
  ++world.level;
  if (world.level <= LAST_WAVE_LEVEL) {
    spawnWave(world);
    buildShields(world);
  } else {
    startBoss(world);
    // Only a player who earned every letter fights the boss behind shields.
    if (world.bonusLetters == LEVEL_LETTERS) buildShields(world);
  }
}

}  // namespace zarnova
