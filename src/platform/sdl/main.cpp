// ZARNOVA's entry point: the real window and sound devices, one World that
// lives for the whole run, and the game's start-up, main loop and shutdown.
#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <memory>

#include "platform/sdl/sdl_mixer_library.h"
#include "platform/sdl/sdl_platform.h"
#include "shell/main_loop.h"
#include "shell/startup.h"
#include "world/world.h"
#ifdef _WIN32
#include "platform/sdl/windows/missing_files.h"
#endif

namespace {

int runGame() {
  zarnova::SdlPlatform platform;
  zarnova::SdlMixerSoundLibrary soundLibrary;
  auto world = std::make_unique<zarnova::World>();
  world->platform = &platform;
  world->soundLibrary = &soundLibrary;
  // The sound device opens before the window; without a display there is no
  // game, so that is found out first, before the sound system has had a
  // chance to say anything.
  if (!platform.openDisplay()) return 1;
  if (!zarnova::startUp(*world)) return 1;
  zarnova::runMainLoop(*world);
  zarnova::shutDown(*world);
  return 0;
}

}  // namespace

int main() {
  SDL_SetMainReady();
  // Ctrl+C in a terminal ends the game like any other program; SDL's own
  // handlers would turn it into a close request that the game ignores.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
#ifdef _WIN32
  zarnova::findFilesBesideTheProgram();
  zarnova::tellOfMissingFilesWithoutConsole();
#endif
  const int status = runGame();
  // Everything of the game is closed by now; SDL's remaining parts go too.
  SDL_Quit();
  return status;
}
