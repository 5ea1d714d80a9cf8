// The page's demo replay: the demo's passes run and checked against the
// demo's hashes as `zarnova-demo verify` does, a frame shown now and then
// rather than each, with the page's own bitmap decoder for the boss picture,
// which appears in the frames but not in the hashes.
#include "platform/web/web_demo.h"

#include <emscripten.h>
#include <emscripten/eventloop.h>

#include <array>
#include <cstdio>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "demo/demo_file.h"
#include "demo/demo_replay.h"
#include "demo/state_hash.h"
#include "gfx/sprites.h"
#include "platform/web/web_bitmap.h"
#include "platform/web/web_files.h"
#include "platform/web/web_glue.h"
#include "platform/web/web_platform.h"
#include "shell/main_loop.h"
#include "shell/startup.h"

namespace zarnova {
namespace {

// How often the replay shows its progress and lets the page run.
constexpr double PROGRESS_EVERY_MS = 100;

// The replay's doors: nothing shown, no sleeps, no sound; the demo's seed.
class ReplayPlatform final : public Platform {
 public:
  explicit ReplayPlatform(std::uint64_t seed) : seed_(seed) {}
  bool openWindow() override { return true; }
  void present(const Screen&) override {}
  PassInput readInput() override { return {}; }
  void sleepMs(int) override {}
  std::uint64_t clockSeed() override { return seed_; }
  bool loadBmpInto(const std::string& path, Image& image) override {
    return loadBmpThroughBrowser(path, image);
  }

 private:
  std::uint64_t seed_;
};

class SilentSoundLibrary final : public SoundLibrary {
 public:
  void open(int, int) override {}
  void setMasterVolume(int) override {}
  SampleHandle loadSample(const std::string&) override { return NO_SAMPLE; }
  void play(SampleHandle) override {}
  void freeSample(SampleHandle) override {}
  void pauseAll() override {}
  void resumeAll() override {}
  void close() override {}
};

// A line fit for the console and the page, as the demo tool shows one: bytes
// that are not printable ASCII (a line break in the link, say) as \xHH.
std::string oneLine(const std::string& text) {
  std::string out;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F) {
      out += c;
    } else {
      std::array<char, 5> escaped{};
      std::snprintf(escaped.data(), escaped.size(), "\\x%02X", byte);
      out += escaped.data();
    }
  }
  return out;
}

void refuse(const std::string& path, const std::string& why) {
  const std::string line = oneLine(path.empty() ? "zarnova: cannot replay a demo: " + why
                                                : "zarnova: cannot replay " + path + ": " + why);
  std::fprintf(stderr, "%s\n", line.c_str());
  zarnova_demo_result(0, nullptr, line.c_str());
  zarnova_page_note(line.c_str());
}

// One replay, from the fetch of its file to the verdict, in turns of one
// browser timer each: a turn plays passes for PROGRESS_EVERY_MS, shows the
// last frame and hands the page back to the browser.
class PageReplay {
 public:
  explicit PageReplay(std::string path) : path_(std::move(path)) {}

  void start() {
    if (!platform_.openWindow()) return finish();
    if (path_.empty()) {
      refuse(path_, "?demo= names no demo file (index.html?demo=PATH)");
      return finish();
    }
    // Refused as the desktop's demo reader refuses it. The boss picture is
    // fetched beside it, for start-up.
    prefetchFile(path_, static_cast<int>(DEMO_MAX_FILE_BYTES), "larger than any demo");
    prefetchFile(BOSS_BITMAP_FILE);
    whenFetched(&PageReplay::fetched, this);
  }

 private:
  static void fetched(void* data) {
    auto* replay = static_cast<PageReplay*>(data);
    const FetchedFile file = fetchedFile(replay->path_);
    std::optional<DemoReadResult> read;
    if (file.failure.empty()) read = decodeDemo(std::span<const std::uint8_t>(file.bytes));
    if (!file.failure.empty() || !read->demo) {
      forgetFetched();
      refuse(replay->path_, file.failure.empty() ? read->error : file.failure);
      return replay->finish();
    }
    replay->demo_ = std::move(*read->demo);
    decodeBmpAhead(BOSS_BITMAP_FILE, BOSS_WIDTH, BOSS_HEIGHT);
    whenFetched(&PageReplay::decoded, data);
  }

  static void decoded(void* data) {
    auto* replay = static_cast<PageReplay*>(data);
    replay->begin();
    forgetFetched();
    replay->turn();
  }

  void begin() {
    replayPlatform_.emplace(demo_.seed);
    world_->platform = &*replayPlatform_;
    world_->soundLibrary = &silence_;
    world_->practice = practiceOf(demo_);
    startUp(*world_);
    checker_.emplace(demo_);
    input_.emplace(demo_);
  }

  static void onTimer(void* data) { static_cast<PageReplay*>(data)->turn(); }

  // The passes of one turn, as verifyDemo plays them: stops at the demo's
  // last pass, at the first checkpoint that differs, or where the game ended
  // before the demo did.
  void turn() {
    const double began = emscripten_get_now();
    while (emscripten_get_now() - began < PROGRESS_EVERY_MS) {
      if (world_->pass >= demo_.passes) return end();
      if (world_->gameState == STATE_QUIT) {
        checker_->gameEnded(*world_);
        return end();
      }
      runPass(*world_, input_->inputAt(world_->pass + 1));
      // The frame to show at the end, as the game last showed it: kept at
      // every checkpoint and at the last pass, so that a replay that stops
      // at a differing checkpoint shows that one. A pass hands its frame to
      // its host on the screen it leaves, and the passes that show nothing
      // leave the last frame there.
      const bool keep = world_->pass % DEMO_CHECKPOINT_EVERY == 0 || world_->pass >= demo_.passes;
      if (keep) lastFrame_.pixels = world_->screen.pixels;
      if (!checker_->checkPass(*world_)) return end();
    }
    lastFrame_.pixels = world_->screen.pixels;
    platform_.present(lastFrame_);
    emscripten_set_timeout(&PageReplay::onTimer, 0, this);
  }

  void end() {
    shutDown(*world_);
    platform_.present(lastFrame_);
    const DemoVerdict& verdict = checker_->verdict();
    const std::string hash = hashToHex(verdict.finalHash);
    zarnova_demo_result(static_cast<int>(verdict.passes), hash.c_str(), nullptr);
    const std::string line = oneLine("zarnova: " + path_ + ": " + describe(verdict));
    std::fprintf(verdict.matches ? stdout : stderr, "%s\n", line.c_str());
    zarnova_page_note(line.c_str());
    finish();
  }

  // The replay is over; the page stays as it is.
  void finish() { delete this; }

  std::string path_;
  WebPlatform platform_;
  Demo demo_;
  std::optional<ReplayPlatform> replayPlatform_;
  SilentSoundLibrary silence_;
  std::unique_ptr<World> world_ = std::make_unique<World>();
  std::optional<DemoChecker> checker_;
  std::optional<DemoInput> input_;
  Screen lastFrame_;
};

}  // namespace

void replayDemoInPage(const std::string& path) {
  (new PageReplay(path))->start();
}

}  // namespace zarnova
