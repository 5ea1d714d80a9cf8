// The main loop: one pass is one frame of the state that gameState holds.
#pragma once

#include <cstdint>
#include <functional>

#include "shell/display.h"
#include "state/pass_input.h"

namespace zarnova {

struct World;

// Told after every pass, with the input the pass was given.
using AfterPass = std::function<void(World& world, PassInput input)>;

// The whole of one pass, given its input: white drawing colour, then the
// frame of the current state. It never waits and never shows anything
// itself: it hands back what its host must do (show world.screen, then
// rest). The host owns the clock: the window and the simulator show and
// rest through showAndRest, the page shows the frame and sets a browser
// timer for the rest, and a frontend that calls one pass per frame of its
// own (a libretro core's retro_run) shows the frame and leaves the pace to
// itself. Replays hand recorded inputs to it.
PassOutput runPass(World& world, PassInput input);

// A host that may block: shows the frame (Platform::present), then rests
// (Platform::sleepMs).
void showAndRest(World& world, PassOutput output);

// The loop of a host that may block (the window, the demo tool): runs
// passes, each with the input the platform reads for it, showing and
// resting after each, until one leaves gameState at STATE_QUIT, or until the
// player closes the window (the game then shuts down as after Esc on the
// title). Between two passes of the countdown or of play the platform may
// ask for a pause (shell/pause.h), which it waits out.
void runMainLoop(World& world, const AfterPass& afterPass = {});

void startNewGame(World& world);
void quitToTitle(World& world);

}  // namespace zarnova
