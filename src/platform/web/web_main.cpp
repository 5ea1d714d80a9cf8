// ZARNOVA in a browser page: the web platform and Web Audio in place of the
// desktop's window and mixer, then the game's own start-up, main loop and
// shutdown, which suspend themselves (asyncify) whenever they wait. With
// --demo PATH (index.html?demo=PATH) the page replays a demo file instead.
#include <memory>
#include <string>
#include <string_view>

#include "platform/web/web_audio_library.h"
#include "platform/web/web_demo.h"
#include "platform/web/web_glue.h"
#include "platform/web/web_platform.h"
#include "play/sounds.h"
#include "shell/main_loop.h"
#include "shell/startup.h"
#include "world.h"

namespace {

// Start-up loads the six sounds and then the boss picture, one after another;
// fetched side by side from the start, they are all there when asked for.
void prefetchStartUpFiles() {
  for (int id = 0; id < zarnova::SOUND_COUNT; ++id) {
    zarnova_prefetch(zarnova::soundPath(static_cast<zarnova::SoundId>(id)).c_str());
  }
  zarnova_prefetch(zarnova::BOSS_BITMAP_FILE);
}

int runGame() {
  zarnova::WebPlatform platform;
  zarnova::WebAudioSoundLibrary soundLibrary;
  auto world = std::make_unique<zarnova::World>();
  world->platform = &platform;
  world->soundLibrary = &soundLibrary;
  prefetchStartUpFiles();
  if (!zarnova::startUp(*world)) return 1;
  zarnova::runMainLoop(*world);
  zarnova::shutDown(*world);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string_view(argv[1]) == "--demo") return zarnova::replayDemoInPage(argv[2]);
  const int status = runGame();
  // Esc on the title ends the game; the page stays with its last frame.
  zarnova_page_note(status == 0 ? "The game has ended. Reload the page to play again."
                                : "The game cannot run in this page.");
  return status;
}
