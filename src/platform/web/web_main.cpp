// ZARNOVA in a browser page: the web platform and Web Audio in place of the
// desktop's window and mixer, then the game's own start-up, main loop and
// shutdown, which suspend themselves (asyncify) whenever they wait. When the
// game ends the page waits for the player and starts it again from the
// start-up, as a reload would. With --demo PATH (index.html?demo=PATH) the
// page replays a demo file instead; with --record (index.html?record) it
// records every game it runs as a demo file, offered when the game ends.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "demo/demo_file.h"
#include "demo/demo_recorder.h"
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

// One run of the game, from start-up to Esc on the title. With `recording`,
// the run is recorded into it as a demo file's bytes.
bool runGame(std::vector<std::uint8_t>* recording) {
  zarnova::WebPlatform platform;
  zarnova::WebAudioSoundLibrary soundLibrary;
  auto world = std::make_unique<zarnova::World>();
  world->platform = &platform;
  world->soundLibrary = &soundLibrary;
  prefetchStartUpFiles();
  if (!zarnova::startUp(*world)) return false;
  if (recording == nullptr) {
    zarnova::runMainLoop(*world);
  } else {
    zarnova::DemoRecorder recorder(platform.clockSeed(), 0, {});
    zarnova::runMainLoop(*world,
                         [&recorder](const zarnova::World& played, zarnova::PassInput input) {
                           recorder.recordPass(played, input);
                         });
    *recording = zarnova::encodeDemo(recorder.demo());
  }
  zarnova::shutDown(*world);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  if (args.size() == 2 && args[0] == "--demo") {
    return zarnova::replayDemoInPage(std::string(args[1]));
  }
  const bool record = args.size() == 1 && args[0] == "--record";
  for (;;) {
    std::vector<std::uint8_t> recording;
    if (!runGame(record ? &recording : nullptr)) {
      zarnova_page_note("The game cannot run in this page.");
      return 1;
    }
    // Esc on the title ended the game; the page says so and waits.
    zarnova_game_ended(recording.data(), static_cast<int>(recording.size()));
  }
}
