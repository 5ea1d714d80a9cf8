// The page's demo replay: the demo's passes run and checked against the
// demo's hashes as `zarnova-demo verify` does, over a platform that keeps the
// frames instead of showing each, with the page's own bitmap decoder for the
// boss picture, which appears in the frames but not in the hashes.
#include "platform/web/web_demo.h"

#include <emscripten.h>

#include <array>
#include <cstdio>
#include <memory>
#include <span>
#include <vector>

#include "demo/demo_file.h"
#include "demo/demo_replay.h"
#include "demo/state_hash.h"
#include "platform/web/web_bitmap.h"
#include "platform/web/web_files.h"
#include "platform/web/web_glue.h"
#include "platform/web/web_platform.h"
#include "shell/startup.h"

namespace zarnova {
namespace {

// How often the replay shows its progress and lets the page run.
constexpr double PROGRESS_EVERY_MS = 100;
constexpr int EXIT_DIFFERS = 1;
constexpr int EXIT_UNREADABLE = 2;

// The replay's doors: frames kept, not shown; no sleeps, no sound; the
// demo's seed.
class ReplayPlatform final : public Platform {
 public:
  explicit ReplayPlatform(std::uint64_t seed) : seed_(seed) {}
  bool openWindow() override { return true; }
  void present(const Screen& screen) override { lastFrame.pixels = screen.pixels; }
  PassInput readInput() override { return {}; }
  void sleepMs(int) override {}
  std::uint64_t clockSeed() override { return seed_; }
  bool loadBmpInto(const std::string& path, Image& image) override {
    return loadBmpThroughBrowser(path, image);
  }
  Screen lastFrame;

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

int refuse(const std::string& path, const std::string& why) {
  const std::string line = oneLine(path.empty() ? "zarnova: cannot replay a demo: " + why
                                                : "zarnova: cannot replay " + path + ": " + why);
  std::fprintf(stderr, "%s\n", line.c_str());
  zarnova_demo_result(0, nullptr, line.c_str());
  zarnova_page_note(line.c_str());
  return EXIT_UNREADABLE;
}

}  // namespace

int replayDemoInPage(const std::string& path) {
  WebPlatform platform;
  if (!platform.openWindow()) return EXIT_UNREADABLE;
  if (path.empty()) return refuse(path, "?demo= names no demo file (index.html?demo=PATH)");
  // Refused as the desktop's demo reader refuses it.
  const FetchedFile file =
      fetchFile(path, static_cast<int>(DEMO_MAX_FILE_BYTES), "larger than any demo");
  if (!file.failure.empty()) return refuse(path, file.failure);
  const DemoReadResult read = decodeDemo(std::span<const std::uint8_t>(file.bytes));
  if (!read.demo) return refuse(path, read.error);
  const Demo& demo = *read.demo;

  // The frame to show at the end, as the game last showed it: kept at every
  // checkpoint and at the last pass, so that a replay that stops at a
  // differing checkpoint shows that one.
  Screen lastFrame;
  double shownAt = emscripten_get_now();
  ReplayPlatform replayPlatform(demo.seed);
  SilentSoundLibrary silence;
  auto world = std::make_unique<World>();
  world->platform = &replayPlatform;
  world->soundLibrary = &silence;
  world->practice = practiceOf(demo);
  startUp(*world);
  const DemoVerdict verdict = verifyDemo(demo, *world, [&](const World& w) {
    const bool keep = w.pass % DEMO_CHECKPOINT_EVERY == 0 || w.pass >= demo.passes;
    const bool show = emscripten_get_now() - shownAt >= PROGRESS_EVERY_MS;
    // A pass hands its frame to its host on the screen it leaves, and the
    // passes that show nothing leave the last frame there.
    if (keep || show) lastFrame.pixels = w.screen.pixels;
    if (show) {
      platform.present(lastFrame);
      shownAt = emscripten_get_now();
    }
  });
  shutDown(*world);
  platform.present(lastFrame);

  const std::string hash = hashToHex(verdict.finalHash);
  zarnova_demo_result(static_cast<int>(verdict.passes), hash.c_str(), nullptr);
  const std::string line = oneLine("zarnova: " + path + ": " + describe(verdict));
  std::fprintf(verdict.matches ? stdout : stderr, "%s\n", line.c_str());
  zarnova_page_note(line.c_str());
  return verdict.matches ? 0 : EXIT_DIFFERS;
}

}  // namespace zarnova
