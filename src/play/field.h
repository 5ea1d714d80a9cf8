// Emptying the field: the named steps (shots, bombs, enemies, capsule, the
// cannon, the flashes and blasts) and the five clean-ups built from them, one
// for each way a stretch of play ends. Each clean-up keeps its own order of
// steps: erasing the shields and clearing the screen draw, so order shows.
#pragma once

namespace zarnova {

struct World;

// The steps.
void clearPlayerShots(World& world);
void clearAlienBombs(World& world);
// The aliens, the saucer and the boss leave the field.
void clearEnemies(World& world);

// The clean-ups. None of them changes gameState: the caller says where play
// goes next.
// The last life lost: the title comes next.
void clearFieldForGameOver(World& world);
// Q or Esc in play: the title comes next.
void clearFieldForTitle(World& world);
// The boss's last explosion: the victory screen comes next.
void clearFieldForVictory(World& world);
// The last alien of a wave destroyed: the next level is set up after it.
void clearFieldForNextLevel(World& world);
// A game started at a later level (the simulator's practice start).
void clearFieldForLevelJump(World& world);

}  // namespace zarnova
