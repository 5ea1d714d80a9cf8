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
  // The victory screen waits for a key inside its pass; the game goes on
  // with the pass after it in the window, or further on in the simulator,
  // whose waits skip passes. Those are counted, with no keys.
  if (waitEnding_) demo_.waitEnds.push_back(world.pass);
  while (demo_.passes + 1 < world.pass)
    appendInput(demo_, PassInput{});
  appendInput(demo_, world.input);
  waitEnding_ = stateBefore == STATE_VICTORY;
  last_ = {world.pass, hashWorld(world)};
  tookCheckpoint_ = world.pass % DEMO_CHECKPOINT_EVERY == 0;
  if (tookCheckpoint_) demo_.checkpoints.push_back(last_);
}

Demo DemoRecorder::demo() const {
  Demo whole = demo_;
  // A wait that ended as the program did: the next pass was never played.
  if (waitEnding_) whole.waitEnds.push_back(whole.passes + 1);
  if (whole.passes > 0 &&
      (whole.checkpoints.empty() || whole.checkpoints.back().pass != whole.passes)) {
    whole.checkpoints.push_back(last_);
  }
  return whole;
}

}  // namespace zarnova
