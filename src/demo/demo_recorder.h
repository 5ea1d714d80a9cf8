// Recording a game as it is played: the input each pass was given, and the
// state hash every hundred passes and at the end.
#pragma once

#include <cstdint>
#include <string>

#include "demo/demo_file.h"

namespace zarnova {

struct World;

class DemoRecorder {
 public:
  DemoRecorder(std::uint64_t seed, std::uint8_t startLevel, std::string bonusLetters);

  // After every pass, with the input the pass was given.
  void recordPass(const World& world, PassInput input);
  // The demo so far, whole: its last pass carries a hash.
  Demo demo() const;
  // A new checkpoint was taken by the last recordPass.
  bool tookCheckpoint() const { return tookCheckpoint_; }
  // The demo holds the most passes a demo may: the recording has to end.
  bool full() const { return demo_.passes >= DEMO_MAX_PASSES; }

 private:
  Demo demo_;
  DemoCheckpoint last_;
  bool tookCheckpoint_ = false;
};

}  // namespace zarnova
