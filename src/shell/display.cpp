// Thin glue between the frame's vocabulary and the World's platform.
#include "shell/display.h"

#include "world/world.h"

namespace zarnova {

bool openScreen(World& world) {
  clearScreen(world.screen);
  setColor(world.screen, COLOR_WHITE);
  return world.platform->openWindow();
}

// The screen is plain memory that the game owns: there is nothing to take
// before drawing. The call stays so a frame reads lock, draw, unlock.
void lockScreen(World&) {}

PassOutput unlockScreen(int restMs) {
  return {.shown = true, .restMs = restMs};
}

}  // namespace zarnova
