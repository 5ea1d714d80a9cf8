// Frame costs in a browser page, beside the native benchmark's: the worst play
// frame (bench/worst_field.h) updated and drawn by the game compiled as the
// page runs it, timed with performance.now over many frames; the floor
// (clearing the framebuffer and copying the frame) the same way; and what the
// page adds to show a frame on its canvas. The results go to the page and to
// window.zarnovaBench.
#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench_machine.h"
#include "platform/headless/recording_sound_library.h"
#include "platform/web/web_platform.h"
#include "shell/main_loop.h"
#include "shell/startup.h"
#include "world/world.h"
#include "worst_field.h"

namespace zarnova {
namespace {

constexpr int PLAY_BATCHES = 600;  // of FRAMES_BETWEEN_RESTORES - 1 frames each
constexpr int FLOOR_BATCHES = 200;
constexpr int FLOOR_BATCH_FRAMES = 20;
constexpr int SHOWN_FRAMES = 200;

// Microseconds per frame: the median and the largest batch mean.
struct Figures {
  double median = 0;
  double worst = 0;
};

Figures summarise(std::vector<double> perFrame) {
  std::sort(perFrame.begin(), perFrame.end());
  return {perFrame[perFrame.size() / 2], perFrame.back()};
}

// Batches of frames between two restores of the field, each batch's time
// divided by its frames: performance.now ticks too coarsely for one frame.
Figures timeWorstPlayFrame() {
  Machine m;
  fillWorstField(*m.world, 60, 60, true);
  const auto start = std::make_unique<World>(*m.world);
  std::vector<double> perFrame;
  constexpr int frames = FRAMES_BETWEEN_RESTORES - 1;
  for (int batch = 0; batch < PLAY_BATCHES; ++batch) {
    restorePlay(*m.world, *start);
    const double begin = emscripten_get_now();
    for (int i = 0; i < frames; ++i)
      showAndRest(*m.world, runPass(*m.world, PassInput{}));
    perFrame.push_back((emscripten_get_now() - begin) * 1000.0 / frames);
  }
  return summarise(perFrame);
}

Figures timeFloor() {
  Machine m;
  std::vector<double> perFrame;
  for (int batch = 0; batch < FLOOR_BATCHES; ++batch) {
    const double begin = emscripten_get_now();
    for (int i = 0; i < FLOOR_BATCH_FRAMES; ++i) {
      clearScreen(m.world->screen);
      m.platform.present(m.world->screen);
    }
    perFrame.push_back((emscripten_get_now() - begin) * 1000.0 / FLOOR_BATCH_FRAMES);
  }
  return summarise(perFrame);
}

// The page's own present: the frame converted for the canvas and put on it.
Figures timeShownFrame(const Screen& screen) {
  WebPlatform platform;
  std::vector<double> perFrame;
  if (!platform.openWindow()) return {};
  for (int i = 0; i < SHOWN_FRAMES; ++i) {
    const double begin = emscripten_get_now();
    platform.present(screen);
    perFrame.push_back((emscripten_get_now() - begin) * 1000.0);
  }
  return summarise(perFrame);
}

}  // namespace
}  // namespace zarnova

// For whoever reads the page: window.zarnovaBench.
EM_JS(void, publishResults, (const char* json),
      { window.zarnovaBench = JSON.parse(UTF8ToString(json)); });

int main() {
  using namespace zarnova;
  const Figures worst = timeWorstPlayFrame();
  const Figures floor = timeFloor();
  Machine m;
  fillWorstField(*m.world, 60, 60, true);
  showAndRest(*m.world, runPass(*m.world, PassInput{}));
  const Figures shown = timeShownFrame(m.world->screen);
  char json[512];
  std::snprintf(json, sizeof json,
                "{\"worstPlayFrameUs\": %.1f, \"worstPlayFrameMaxUs\": %.1f, \"floorUs\": %.1f, "
                "\"floorMaxUs\": %.1f, \"showFrameUs\": %.1f, \"showFrameMaxUs\": %.1f}",
                worst.median, worst.worst, floor.median, floor.worst, shown.median, shown.worst);
  std::printf("%s\n", json);
  publishResults(json);
  return 0;
}
