// The main loop: one pass is one frame of the state that gameState holds.
// The loop of the hosts that may block (shell/host_loop.h) comes with it.
#pragma once

#include "shell/display.h"
#include "shell/host_loop.h"
#include "state/pass_input.h"

namespace zarnova {

struct World;

// The whole of one pass, given its input: white drawing colour, then the
// frame of the current state. It never waits and never shows anything
// itself: it hands back what its host must do (show world.screen, then
// rest). The host owns the clock: the window and the simulator show and
// rest through showAndRest, the page shows the frame and sets a browser
// timer for the rest, and a frontend that calls one pass per frame of its
// own (a libretro core's retro_run) shows the frame and leaves the pace to
// itself. Replays hand recorded inputs to it.
PassOutput runPass(World& world, PassInput input);

void startNewGame(World& world);
void quitToTitle(World& world);

}  // namespace zarnova
