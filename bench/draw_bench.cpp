// What each drawing of the worst play frame costs on its own, over the worst
// field: the shields, the impacts and explosions, the boss, and the shots and
// bombs. Each draws into the same screen every iteration; nothing moves.
#include <benchmark/benchmark.h>

#include "bench_machine.h"
#include "play/bombs.h"
#include "play/cannon.h"
#include "play/shields.h"
#include "world/world.h"
#include "worst_field.h"

namespace zarnova {
namespace {

struct WorstField {
  Machine m;
  World& w = *m.world;
  WorstField() { fillWorstField(w, 60, 60, true); }
};

void BM_DrawShields(benchmark::State& state) {
  WorstField f;
  for (auto _ : state) {
    drawShields(f.w);
    benchmark::ClobberMemory();
  }
  state.counters["bricks"] = f.w.shields.bricksStanding;
}
BENCHMARK(BM_DrawShields);

// Each effect of a pool drawn, with both of its images in turn as their
// timers go.
void drawEffects(benchmark::State& state, EntityPool World::*pool, SpriteId a, SpriteId b) {
  WorstField f;
  const EntityPool& effects = f.w.*pool;
  for (auto _ : state) {
    for (std::int32_t i = 0; i < effects.count(); ++i) {
      putSprite(f.w.screen, static_cast<float>(effects[i].x), static_cast<float>(effects[i].y),
                f.w.images[i % 2 == 0 ? a : b]);
    }
    benchmark::ClobberMemory();
  }
  state.counters["effects"] = effects.count();
}

void BM_DrawExplosions(benchmark::State& state) {
  drawEffects(state, &World::explosions, SPR_BLAST_A, SPR_BLAST_B);
}
BENCHMARK(BM_DrawExplosions);

void BM_DrawImpacts(benchmark::State& state) {
  drawEffects(state, &World::impacts, SPR_IMPACT_A, SPR_IMPACT_B);
}
BENCHMARK(BM_DrawImpacts);

// The boss as the benchmark's machine has it: the opaque black box a missing
// bitmap leaves.
void BM_DrawBoss(benchmark::State& state) {
  WorstField f;
  for (auto _ : state) {
    putSprite(f.w.screen, static_cast<float>(f.w.boss.x), static_cast<float>(f.w.boss.y),
              f.w.images[SPR_BOSS]);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DrawBoss);

void BM_DrawShotsAndBombs(benchmark::State& state) {
  WorstField f;
  for (auto _ : state) {
    drawPlayerShots(f.w);
    drawAlienBombs(f.w);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DrawShotsAndBombs);

}  // namespace
}  // namespace zarnova
