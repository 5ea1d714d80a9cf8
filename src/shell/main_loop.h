// The main loop: one pass is one frame of the state that gameState holds.
#pragma once

namespace zarnova {

struct World;

// Runs passes until one leaves gameState at STATE_QUIT.
void runMainLoop(World& world);
// One pass: white drawing colour, then the frame of the current state.
void runPass(World& world);

void startNewGame(World& world);
void quitToTitle(World& world);
void victoryCleanUp(World& world);

}  // namespace zarnova
