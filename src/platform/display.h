// The display, keyboard, timing and random operations in the words the game
// uses them, over the World's platform and random stream.
#pragma once

#include <cstdint>

namespace zarnova {

struct World;

// Opens the window and readies the screen: black, drawing colour white.
// False when the window cannot be opened.
bool openScreen(World& world);
void lockScreen(World& world);
// Ends the frame: the whole screen as drawn becomes visible at once.
void unlockScreen(World& world);
// Takes this pass's keys from the platform into world.input, and lets go of
// the spent keys that were released. Called once per pass, at the point where
// the pass's rules read keys.
void readKeys(World& world);
void sleepMs(World& world, int milliseconds);
void waitKey(World& world);
// The next random number, uniform in [0, 1).
double rnd(World& world);
// floor(rnd() * n): each of 0 .. n-1 with equal chance.
int rndInt(World& world, int n);
// Seeds the random stream from the platform's clock.
void randomize(World& world);

}  // namespace zarnova
