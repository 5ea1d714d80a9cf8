// Frame costs against the floor. The floor is what every frame must pay
// whatever it holds: clearing the 640 x 480 framebuffer and handing the
// finished frame to the display copy. The worst play frame holds every brick,
// eight aliens, 60 shots, 60 bombs, 50 impacts, 50 explosions, the saucer,
// the capsule and the boss. The last line printed is their ratio. The
// timedemo replays the longest golden demo headless as fast as it can, as
// `zarnova-demo verify` does, and prints its passes per second beside the
// floor's frames per second.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench_machine.h"
#include "demo/demo_file.h"
#include "demo/demo_replay.h"
#include "platform/headless/recording_sound_library.h"
#include "platform/headless/simulation.h"
#include "shell/main_loop.h"
#include "shell/startup.h"
#include "world/world.h"
#include "worst_field.h"

namespace zarnova {
namespace {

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
    benchmark::ClobberMemory();  // the copied frame counts as used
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
    showAndRest(*m.world, runPass(*m.world, PassInput{}));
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
    showAndRest(*m.world, runPass(*m.world, PassInput{}));
}
BENCHMARK(BM_TitleFrame);

void BM_StartUpToFirstTitleFrame(benchmark::State& state) {
  for (auto _ : state) {
    Machine m;
    showAndRest(*m.world, runPass(*m.world, PassInput{}));
    shutDown(*m.world);
  }
}
BENCHMARK(BM_StartUpToFirstTitleFrame)->Unit(benchmark::kMillisecond);

// The golden demo with the most passes, and its file's name.
struct Timedemo {
  Demo demo;
  std::string name;
};

std::optional<Timedemo> longestGoldenDemo() {
  std::optional<Timedemo> longest;
  const std::filesystem::path dir = std::filesystem::path(ZARNOVA_SOURCE_DIR) / "tests" / "golden";
  if (!std::filesystem::is_directory(dir)) return longest;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.path().extension() != ".zdm") continue;
    DemoReadResult read = readDemoFile(entry.path().string());
    if (read.demo && (!longest || read.demo->passes > longest->demo.passes))
      longest = Timedemo{std::move(*read.demo), entry.path().filename().string()};
  }
  return longest;
}

const std::optional<Timedemo> TIMEDEMO = longestGoldenDemo();

// One whole replay per iteration, every pass played and hashed, every
// checkpoint compared.
void BM_Timedemo(benchmark::State& state) {
  if (!TIMEDEMO) {
    state.SkipWithError("no golden demo in tests/golden");
    return;
  }
  for (auto _ : state) {
    Simulation replay(TIMEDEMO->demo);
    const DemoVerdict verdict = verifyDemo(TIMEDEMO->demo, replay.world());
    if (!verdict.matches) state.SkipWithError(("the replay differs: " + describe(verdict)).c_str());
    benchmark::DoNotOptimize(verdict.finalHash);
  }
  state.counters["passes"] = TIMEDEMO->demo.passes;
  state.counters["passes_per_s"] = benchmark::Counter(
      static_cast<double>(TIMEDEMO->demo.passes), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_Timedemo)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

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
    // Its name carries its options ("BM_Timedemo/min_time:2.000/real_time").
    const auto timedemo = ns.lower_bound("BM_Timedemo");
    if (timedemo != ns.end() && timedemo->first.starts_with("BM_Timedemo") && zarnova::TIMEDEMO) {
      const double passes = zarnova::TIMEDEMO->demo.passes;
      const double passNs = timedemo->second / passes;
      std::printf(
          "timedemo %s: %.0f passes, %.0f passes/s (%.1f us a pass, %.2f x the floor); "
          "floor = %.0f frames/s\n",
          zarnova::TIMEDEMO->name.c_str(), passes, 1e9 / passNs, passNs / 1000,
          passNs / floor->second, 1e9 / floor->second);
    }
    std::printf("worst play frame / floor = %.2f\n", worst->second / floor->second);
  }
  benchmark::Shutdown();
  return 0;
}
