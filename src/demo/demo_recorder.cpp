// The recorder.
#include "demo/demo_recorder.h"

#include <utility>

#include "demo/state_hash.h"
#include "world/world.h"

namespace zarnova {

// Collects a game pass by pass: inputs join into runs, some hashes become checkpoints, and demo()
// hands out a completed copy.
DemoRecorder::DemoRecorder(std::uint64_t seed, std::uint8_t startLevel, std::string bonusLetters) {
  demo_.seed = seed;
  demo_.startLevel = startLevel;
  demo_.bonusLetters = std::move(bonusLetters);
}

void DemoRecorder::recordPass(const World& world, PassInput input) {
  appendInput(demo_, input);
  // Hashed on every pass, since any pass may prove the last.
  last_ = {world.pass, hashWorld(world)};
  tookCheckpoint_ = world.pass % DEMO_CHECKPOINT_EVERY == 0;
  if (tookCheckpoint_) demo_.checkpoints.push_back(last_);
}

Demo DemoRecorder::demo() const {
  Demo whole = demo_;
  // After 250 passes, demo_ holds checkpoints 100 and 200; only the copy gains 250, so recording
  // can go on.
  if (whole.passes > 0 &&
      (whole.checkpoints.empty() || whole.checkpoints.back().pass != whole.passes)) {
    whole.checkpoints.push_back(last_);
  }
  return whole;
}

}  // namespace zarnova
