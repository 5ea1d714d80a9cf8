// ZARNOVA in a browser page: the web platform and Web Audio in place of the
// desktop's window and mixer, then the game's own start-up, passes and
// shutdown. The browser owns the clock: start-up begins once its files are
// fetched and decoded, and each pass is one browser timer, set for the rest
// the pass asks for, so the page never blocks and nothing suspends the game.
// When the game ends the page waits for the player and starts it again from
// the start-up, as a reload would. With --demo PATH (index.html?demo=PATH)
// the page replays a demo file instead; with --record (index.html?record) it
// records every game it runs as a demo file, offered when the game ends.
#include <emscripten/eventloop.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "demo/demo_file.h"
#include "demo/demo_recorder.h"
#include "gfx/sprites.h"
#include "platform/web/web_audio_library.h"
#include "platform/web/web_bitmap.h"
#include "platform/web/web_demo.h"
#include "platform/web/web_files.h"
#include "platform/web/web_glue.h"
#include "platform/web/web_platform.h"
#include "play/sounds.h"
#include "shell/main_loop.h"
#include "shell/pause.h"
#include "shell/startup.h"
#include "world/world.h"

namespace zarnova {
namespace {

// While paused, the page looks at the keys, touch buttons and pads this often.
constexpr double PAUSE_LOOK_MS = 100;

// Start-up loads the six sounds and then the boss picture: all are fetched
// side by side from the start, then decoded side by side, so that start-up
// finds them here.
void fetchStartUpFiles() {
  for (int id = 0; id < SOUND_COUNT; ++id)
    prefetchFile(soundPath(static_cast<SoundId>(id)));
  prefetchFile(BOSS_BITMAP_FILE);
}

void decodeStartUpFiles() {
  for (int id = 0; id < SOUND_COUNT; ++id)
    decodeSoundAhead(soundPath(static_cast<SoundId>(id)), SOUND_MIX_RATE);
  decodeBmpAhead(BOSS_BITMAP_FILE, BOSS_WIDTH, BOSS_HEIGHT);
}

// One run of the game, from start-up to Esc on the title, one pass per
// browser timer. With `record`, the run is recorded as a demo file, handed
// to the page when the game ends.
class PageGame {
 public:
  explicit PageGame(bool record) : record_(record) {
    world_->platform = &platform_;
    world_->soundLibrary = &sound_;
  }

  void start() {
    fetchStartUpFiles();
    whenFetched(&PageGame::filesFetched, this);
  }

 private:
  static void filesFetched(void* data) {
    decodeStartUpFiles();
    whenFetched(&PageGame::filesDecoded, data);
  }

  static void filesDecoded(void* data) {
    auto* game = static_cast<PageGame*>(data);
    const bool started = startUp(*game->world_);
    forgetFetched();
    if (!started) {
      zarnova_page_note("The game cannot run in this page.");
      return;
    }
    if (game->record_) game->recorder_.emplace(game->platform_.clockSeed(), 0, std::string{});
    game->tick();
  }

  static void onTimer(void* data) { static_cast<PageGame*>(data)->tick(); }

  void after(double milliseconds) {
    emscripten_set_timeout(&PageGame::onTimer, milliseconds, this);
  }

  // A look at the pause, or one pass with its frame shown, then the timer
  // for the next.
  void tick() {
    if (paused_) {
      if (!platform_.pauseWaitOver()) return after(PAUSE_LOOK_MS);
      paused_ = false;
      endPause(*world_);
      resume_.resumed();
    } else if (platform_.pauseWanted() && canPause(*world_)) {
      // Asked before every pass, so that a request made on the title is gone
      // by the time a game starts.
      holdForPause(*world_);
      drawPausedFrame(*world_, pausedPicture_);
      platform_.present(pausedPicture_);
      platform_.beginPauseWait();
      paused_ = true;
      return after(PAUSE_LOOK_MS);
    }
    const PassInput input = resume_.filter(platform_.readInput());
    const PassOutput output = runPass(*world_, input);
    if (output.shown) platform_.present(world_->screen);
    if (recorder_) recorder_->recordPass(*world_, input);
    if (world_->gameState == STATE_QUIT) return end();
    after(output.restMs);
  }

  // Esc on the title ended the game. The run is over and gone (its
  // listeners with it) while the page says so; a new one starts when the
  // player asks.
  void end() {
    shutDown(*world_);
    std::vector<std::uint8_t> recording;
    if (recorder_) recording = encodeDemo(recorder_->demo());
    // The next run is told only whether it records, carried in the pointer.
    void* record = reinterpret_cast<void*>(static_cast<std::uintptr_t>(record_));
    delete this;
    zarnova_game_ended(recording.data(), static_cast<int>(recording.size()), &PageGame::playAgain,
                       record);
  }

  static void playAgain(void* record) { (new PageGame(record != nullptr))->start(); }

  bool record_;
  WebPlatform platform_;
  WebAudioSoundLibrary sound_;
  std::unique_ptr<World> world_ = std::make_unique<World>();
  std::optional<DemoRecorder> recorder_;
  ResumeFilter resume_;
  bool paused_ = false;
  Screen pausedPicture_;
};

}  // namespace
}  // namespace zarnova

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  if (args.size() == 2 && args[0] == "--demo") {
    zarnova::replayDemoInPage(std::string(args[1]));
    return 0;
  }
  const bool record = args.size() == 1 && args[0] == "--record";
  // The run lives on after main returns, on the browser's timers; it makes
  // the next run itself when it ends.
  (new zarnova::PageGame(record))->start();
  return 0;
}
