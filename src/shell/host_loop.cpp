// The loop of a host that may block: a pass, its frame shown, its rest
// slept, and the pause waited out between two passes.
#include "shell/host_loop.h"

#include "shell/main_loop.h"
#include "shell/pause.h"
#include "world/world.h"

namespace zarnova {
namespace {

void pauseAndWait(World& world) {
  Screen paused;
  holdForPause(world);
  drawPausedFrame(world, paused);
  world.platform->present(paused);
  world.platform->waitWhilePaused();
  endPause(world);
}

}  // namespace

void showAndRest(World& world, PassOutput output) {
  if (output.shown) world.platform->present(world.screen);
  if (output.restMs > 0) world.platform->sleepMs(output.restMs);
}

void runMainLoop(World& world, const AfterPass& afterPass) {
  ResumeFilter resume;
  do {
    // Asked before every pass, so that a request made on the title is gone
    // by the time a game starts.
    if (world.platform->pauseWanted() && canPause(world)) {
      pauseAndWait(world);
      if (world.platform->quitRequested()) break;
      resume.resumed();
    }
    const PassInput input = resume.filter(world.platform->readInput());
    showAndRest(world, runPass(world, input));
    if (afterPass) afterPass(world, input);
  } while (world.gameState != STATE_QUIT && !world.platform->quitRequested());
}

}  // namespace zarnova
