// Frame costs against the floor. The floor is what every frame must pay
// whatever it holds: clearing the 640 x 480 framebuffer and handing the
// finished frame to the display copy. The worst play frame holds every brick,
// eight aliens, 60 shots, 60 bombs, 50 impacts, 50 explosions, the saucer,
// the capsule and the boss. The last line printed is their ratio.
#include <benchmark/benchmark.h>

#include <cstring>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "shell/main_loop.h"
#include "shell/startup.h"
#include "sound/recording_sound_library.h"
#include "world.h"
#include "worst_field.h"

namespace zarnova {
namespace {

// A platform whose present copies the frame the way a display texture update
// does, and whose sleeps and waits cost nothing.
class CopyingPlatform final : public Platform {
 public:
  bool openWindow() override { return true; }
  void present(const Screen& screen) override {
    std::memcpy(texture_.data(), screen.pixels.data(), texture_.size() * sizeof(Color));
    benchmark::DoNotOptimize(texture_.data());
  }
  bool keyDown(int) override { return false; }
  void sleepMs(int) override {}
  void waitKey() override {}
  std::uint64_t clockSeed() override { return 12345; }
  bool loadBmpInto(const std::string&, Image&) override { return false; }

 private:
  std::vector<Color> texture_ = std::vector<Color>(SCREEN_WIDTH * SCREEN_HEIGHT);
};

struct Machine {
  CopyingPlatform platform;
  RecordingSoundLibrary sound;
  std::unique_ptr<World> world = std::make_unique<World>();

  Machine() {
    world->platform = &platform;
    world->soundLibrary = &sound;
    startUp(*world);
  }
};

void BM_ClearScreen(benchmark::State& state) {
  Machine m;
  for (auto _ : state) {
    clearScreen(m.world->screen);
    benchmark::DoNotOptimize(m.world->screen.pixels.data());
  }
}
BENCHMARK(BM_ClearScreen);

void BM_Floor(benchmark::State& state) {
  Machine m;
  for (auto _ : state) {
    clearScreen(m.world->screen);
    m.platform.present(m.world->screen);
  }
}
BENCHMARK(BM_Floor);

// One play frame per iteration, the field put back every few frames.
void runPlayFrame(benchmark::State& state, int shots, int bombs, bool withBoss) {
  Machine m;
  fillWorstField(*m.world, shots, bombs, withBoss);
  const auto start = std::make_unique<World>(*m.world);
  int frame = 0;
  for (auto _ : state) {
    if (++frame % FRAMES_BETWEEN_RESTORES == 0) {
      state.PauseTiming();
      restorePlay(*m.world, *start);
      state.ResumeTiming();
    }
    runPass(*m.world);
  }
  state.counters["shots"] = m.world->playerShots.count();
  state.counters["bricks"] = m.world->shields.bricksStanding;
}

void BM_WaveFrame40(benchmark::State& state) {
  runPlayFrame(state, 40, 40, false);
}
BENCHMARK(BM_WaveFrame40);

void BM_WorstPlayFrame(benchmark::State& state) {
  runPlayFrame(state, 60, 60, true);
}
BENCHMARK(BM_WorstPlayFrame);

void BM_TitleFrame(benchmark::State& state) {
  Machine m;
  for (auto _ : state)
    runPass(*m.world);
}
BENCHMARK(BM_TitleFrame);

void BM_StartUpToFirstTitleFrame(benchmark::State& state) {
  for (auto _ : state) {
    Machine m;
    runPass(*m.world);
    shutDown(*m.world);
  }
}
BENCHMARK(BM_StartUpToFirstTitleFrame)->Unit(benchmark::kMillisecond);

// Keeps every run's real time per iteration, by benchmark name.
class CollectingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration ||
          (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")) {
        nanoseconds[run.benchmark_name()] =
            run.GetAdjustedRealTime() * benchmark::GetTimeUnitMultiplier(benchmark::kNanosecond) /
            benchmark::GetTimeUnitMultiplier(run.time_unit);
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> nanoseconds;
};

}  // namespace
}  // namespace zarnova

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  zarnova::CollectingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto& ns = reporter.nanoseconds;
  auto find = [&](const std::string& name) {
    const auto median = ns.find(name + "_median");
    return median != ns.end() ? median : ns.find(name);
  };
  const auto floor = find("BM_Floor");
  const auto worst = find("BM_WorstPlayFrame");
  if (floor != ns.end() && worst != ns.end()) {
    std::printf("floor (clearScreen + frame copy) = %.1f us\n", floor->second / 1000);
    std::printf("worst play frame = %.1f us\n", worst->second / 1000);
    std::printf("worst play frame / floor = %.2f\n", worst->second / floor->second);
  }
  benchmark::Shutdown();
  return 0;
}
