// The main loop: one pass is one frame of the state that gameState holds.
#pragma once

#include <cstdint>
#include <functional>

#include "state/pass_input.h"

namespace zarnova {

struct World;

// Told after every pass, with the input the pass was given.
using AfterPass = std::function<void(World& world, PassInput input)>;

// Runs passes, each with the input the platform reads for it, until one
// leaves gameState at STATE_QUIT, or until the player closes the window (the
// game then shuts down as after Esc on the title). Between two passes of the
// countdown or of play the platform may ask for a pause (shell/pause.h).
void runMainLoop(World& world, const AfterPass& afterPass = {});
// The whole of one pass, given its input: white drawing colour, then the
// frame of the current state. Replays hand recorded inputs to it.
void runPass(World& world, PassInput input);

void startNewGame(World& world);
void quitToTitle(World& world);

}  // namespace zarnova
