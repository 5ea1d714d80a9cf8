// ZARNOVA in a browser page: the web platform and Web Audio in place of the
// desktop's window and mixer, then the game's own start-up, main loop and
// shutdown, which suspend themselves (asyncify) whenever they wait.
#include <memory>

#include "platform/web/web_audio_library.h"
#include "platform/web/web_platform.h"
#include "shell/main_loop.h"
#include "shell/startup.h"
#include "world.h"

int main() {
  zarnova::WebPlatform platform;
  zarnova::WebAudioSoundLibrary soundLibrary;
  auto world = std::make_unique<zarnova::World>();
  world->platform = &platform;
  world->soundLibrary = &soundLibrary;
  if (!zarnova::startUp(*world)) return 1;
  zarnova::runMainLoop(*world);
  zarnova::shutDown(*world);
  return 0;
}
