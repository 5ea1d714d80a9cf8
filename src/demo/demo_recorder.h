// Recording a game as it is played: each pass's input as it was read, the
// passes at which the victory screen's waits ended, and the state hash every
// hundred passes and at the end.
#pragma once

#include <cstdint>
#include <string>

#include "demo/demo_file.h"

namespace zarnova {

struct World;

class DemoRecorder {
 public:
  DemoRecorder(std::uint64_t seed, std::uint8_t startLevel, std::string bonusLetters);

  // After every pass, with the state the pass began in.
  void recordPass(const World& world, std::uint8_t stateBefore);
  // The demo so far, whole: its last pass carries a hash.
  Demo demo() const;
  // A new checkpoint was taken by the last recordPass.
  bool tookCheckpoint() const { return tookCheckpoint_; }

 private:
  Demo demo_;
  DemoCheckpoint last_;
  bool tookCheckpoint_ = false;
  // The last pass recorded began a wait for a key.
  bool waiting_ = false;
};

}  // namespace zarnova
