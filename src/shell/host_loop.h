// The host of the window, the demo tool and the simulator: one that may
// block. It shows each pass's frame, rests after it and waits out a pause.
// Hosts that may not block (the page, a frontend's core) run passes
// themselves (runPass in shell/main_loop.h) and do the same their own way.
#pragma once

#include <functional>

#include "shell/display.h"
#include "state/pass_input.h"

namespace zarnova {

struct World;

// Told after every pass, with the input the pass was given.
using AfterPass = std::function<void(World& world, PassInput input)>;

// Shows the pass's frame (Platform::present), then rests (Platform::sleepMs).
void showAndRest(World& world, PassOutput output);

// Runs passes, each with the input the platform reads for it, showing and
// resting after each, until one leaves gameState at STATE_QUIT, or until the
// player closes the window (the game then shuts down as after Esc on the
// title). Between two passes of the countdown or of play the platform may
// ask for a pause (shell/pause.h), which it waits out.
void runMainLoop(World& world, const AfterPass& afterPass = {});

}  // namespace zarnova
