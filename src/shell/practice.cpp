// Jumping to a level.
#include "shell/practice.h"

#include "hazards/boss.h"
#include "play/aliens.h"
#include "play/field.h"
#include "play/levels.h"
#include "play/shields.h"
#include "world.h"

namespace zarnova {

void jumpToLevel(World& world, int level, std::string_view bonusLetters) {
  world.bonusLetters = std::string(bonusLetters);
  // Level 1 keeps the wave and shields that startNewGame has just set up, so only the letters
  // change.
  if (level <= 1) return;
  clearFieldForLevelJump(world);
  world.level = static_cast<std::uint8_t>(level);
  if (level <= LAST_WAVE_LEVEL) {
    spawnWave(world);
    buildShields(world);
  } else {
    world.aliens.clear();  // the boss level has no wave
    startBoss(world);
    // The match is exact: a partial or reordered set of letters builds no shields here.
    if (world.bonusLetters == LEVEL_LETTERS) buildShields(world);
  }
}

void applyPracticeStart(World& world, int level, std::string_view bonusLetters,
                        std::uint8_t stateBefore) {
  // Later countdown passes arrive with stateBefore already STATE_COUNTDOWN, so the jump happens
  // once per new game.
  if (level < 1 || stateBefore != STATE_TITLE || world.gameState != STATE_COUNTDOWN) return;
  jumpToLevel(world, level, bonusLetters);
}

}  // namespace zarnova
