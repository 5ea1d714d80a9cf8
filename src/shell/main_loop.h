// The main loop: one pass is one frame of the state that gameState holds.
#pragma once

#include <cstdint>
#include <functional>

namespace zarnova {

struct World;

// Told after every pass, with the state the pass began in.
using AfterPass = std::function<void(World& world, std::uint8_t stateBefore)>;

// Runs passes until one leaves gameState at STATE_QUIT, or until the player
// closes the window (the game then shuts down as after Esc on the title).
void runMainLoop(World& world, const AfterPass& afterPass = {});
// One pass: white drawing colour, then the frame of the current state.
void runPass(World& world);

void startNewGame(World& world);
void quitToTitle(World& world);

}  // namespace zarnova
