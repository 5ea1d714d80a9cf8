// The recorder.
#include "demo/demo_recorder.h"

#include <utility>

#include "demo/state_hash.h"
#include "world.h"

namespace zarnova {

DemoRecorder::DemoRecorder(std::uint64_t seed, std::uint8_t startLevel, std::string bonusLetters) {
  demo_.seed = seed;
  demo_.startLevel = startLevel;
  demo_.bonusLetters = std::move(bonusLetters);
}

void DemoRecorder::recordPass(const World& world, std::uint8_t stateBefore) {
  // A wait begun in the last pass ended where this pass was played: the next
  // pass in the window, later where a script skipped passes.
  if (waiting_) demo_.waitEnds.push_back(world.pass);
  // Passes a wait skipped are counted, with no keys.
  while (demo_.passes + 1 < world.pass)
    appendInput(demo_, PassInput{});
  appendInput(demo_, world.input);
  // The victory screen waits for a key inside its pass.
  waiting_ = stateBefore == STATE_VICTORY;
  last_ = {world.pass, hashWorld(world)};
  tookCheckpoint_ = world.pass % DEMO_CHECKPOINT_EVERY == 0;
  if (tookCheckpoint_) demo_.checkpoints.push_back(last_);
}

Demo DemoRecorder::demo() const {
  Demo whole = demo_;
  // A wait still going on ends, if ever, with the next pass.
  if (waiting_) whole.waitEnds.push_back(whole.passes + 1);
  if (whole.passes > 0 &&
      (whole.checkpoints.empty() || whole.checkpoints.back().pass != whole.passes)) {
    whole.checkpoints.push_back(last_);
  }
  return whole;
}

}  // namespace zarnova
