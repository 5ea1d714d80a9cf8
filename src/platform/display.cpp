// Thin glue between the rules' vocabulary and the World's platform.
#include "platform/display.h"

#include <cmath>

#include "platform/key_map.h"
#include "world.h"

namespace zarnova {

bool openScreen(World& world) {
  clearScreen(world.screen);
  setColor(world.screen, COLOR_WHITE);
  return world.platform->openWindow();
}

// The screen is plain memory that the game owns: there is nothing to take
// before drawing. The call stays so a frame reads lock, draw, unlock.
void lockScreen(World&) {}

void unlockScreen(World& world) {
  world.platform->present(world.screen);
}

void readKeys(World& world) {
  world.input = readPassInput(*world.platform);
  world.spentKeys.held &= world.input.held;
}

void sleepMs(World& world, int milliseconds) {
  world.platform->sleepMs(milliseconds);
}

void waitKey(World& world) {
  world.platform->waitKey();
}

double rnd(World& world) {
  return nextDouble(world.random);
}

int rndInt(World& world, int n) {
  return static_cast<int>(std::floor(rnd(world) * n));
}

void randomize(World& world) {
  seedRandom(world.random, world.platform->clockSeed());
}

}  // namespace zarnova
