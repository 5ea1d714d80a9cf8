// The page's demo replay: the demo's passes run through the simulator's
// engine and checked against the demo's hashes as `zarnova-demo verify`
// does, with the page's own bitmap decoder for the boss picture, which
// appears in the frames but not in the hashes.
#include "platform/web/web_demo.h"

#include <emscripten.h>

#include <cstdio>
#include <span>
#include <vector>

#include "demo/demo_file.h"
#include "demo/state_hash.h"
#include "demo_replay.h"
#include "platform/web/web_bitmap.h"
#include "platform/web/web_files.h"
#include "platform/web/web_glue.h"
#include "platform/web/web_platform.h"

namespace zarnova {
namespace {

// How often the replay shows its progress and lets the page run.
constexpr double PROGRESS_EVERY_MS = 100;
constexpr int EXIT_DIFFERS = 1;
constexpr int EXIT_UNREADABLE = 2;

int refuse(const std::string& path, const std::string& why) {
  const std::string line = "zarnova: cannot replay " + path + ": " + why;
  std::fprintf(stderr, "%s\n", line.c_str());
  zarnova_demo_result(0, nullptr, line.c_str());
  zarnova_page_note(line.c_str());
  return EXIT_UNREADABLE;
}

}  // namespace

int replayDemoInPage(const std::string& path) {
  WebPlatform platform;
  if (!platform.openWindow()) return EXIT_UNREADABLE;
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
  const DemoVerdict verdict = verifyDemo(
      demo,
      [&](Simulation& sim) {
        const std::uint32_t pass = sim.world().pass;
        const bool keep = pass % DEMO_CHECKPOINT_EVERY == 0 || pass >= demo.passes;
        const bool show = emscripten_get_now() - shownAt >= PROGRESS_EVERY_MS;
        if (keep || show) lastFrame.pixels = sim.platform().lastFrame;
        if (show) {
          platform.present(lastFrame);
          shownAt = emscripten_get_now();
        }
      },
      loadBmpThroughBrowser);
  platform.present(lastFrame);

  const std::string hash = hashToHex(verdict.finalHash);
  zarnova_demo_result(static_cast<int>(verdict.passes), hash.c_str(), nullptr);
  const std::string line = "zarnova: " + path + ": " + describe(verdict);
  std::fprintf(verdict.matches ? stdout : stderr, "%s\n", line.c_str());
  zarnova_page_note(line.c_str());
  return verdict.matches ? 0 : EXIT_DIFFERS;
}

}  // namespace zarnova
