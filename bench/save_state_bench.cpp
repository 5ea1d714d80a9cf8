// The cost and size of the core's save states. RetroArch serializes once a
// frame for rewind and run-ahead (and unserializes once a frame for
// run-ahead), so both must stay far below a frame: the aim is under 50 us and
// under 64 KiB. Measured on the fullest field a play frame can meet (every
// brick, the pools full) and on a golden game in play.
#if __has_include(<libretro.h>) && __has_include("platform/libretro/save_state.h")
#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "bench_machine.h"
#include "demo/demo_file.h"
#include "platform/headless/simulation.h"
#include "platform/libretro/save_state.h"
#include "worst_field.h"

namespace zarnova {
namespace {

void measureSave(benchmark::State& state, const World& world) {
  std::vector<std::uint8_t> bytes(saveStateSize());
  std::string why;
  for (auto _ : state) {
    if (!writeSaveState(world, CoreExtras{}, bytes, why)) state.SkipWithError(why.c_str());
    benchmark::DoNotOptimize(bytes.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
}

void measureLoad(benchmark::State& state, World& world) {
  std::vector<std::uint8_t> bytes(saveStateSize());
  std::string why;
  writeSaveState(world, CoreExtras{}, bytes, why);
  CoreExtras extras;
  for (auto _ : state) {
    if (!readSaveState(
            bytes, world, extras, [](const CoreExtras&) { return true; }, why))
      state.SkipWithError(why.c_str());
    benchmark::ClobberMemory();
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
}

void BM_SaveStateWorstField(benchmark::State& state) {
  Machine m;
  fillWorstField(*m.world, 60, 60, true);
  measureSave(state, *m.world);
}
BENCHMARK(BM_SaveStateWorstField)->Unit(benchmark::kMicrosecond);

void BM_LoadStateWorstField(benchmark::State& state) {
  Machine m;
  fillWorstField(*m.world, 60, 60, true);
  measureLoad(state, *m.world);
}
BENCHMARK(BM_LoadStateWorstField)->Unit(benchmark::kMicrosecond);

// life.zdm at its 1500th pass, in play.
std::unique_ptr<Simulation> gameInPlay() {
  const auto path = std::filesystem::path(ZARNOVA_SOURCE_DIR) / "tests/golden/life.zdm";
  DemoReadResult read = readDemoFile(path.string());
  auto sim = std::make_unique<Simulation>(*read.demo);
  for (int i = 0; i < 1500; ++i)
    sim->runPass();
  return sim;
}

void BM_SaveStateInPlay(benchmark::State& state) {
  const auto sim = gameInPlay();
  measureSave(state, sim->world());
}
BENCHMARK(BM_SaveStateInPlay)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zarnova
#endif
