// The simulator's engine: the real game, pass by pass, over the scripted
// platform and the recording sound library. The zarnova-sim command and the
// replay tests both drive it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/scripted_platform.h"
#include "sound/recording_sound_library.h"
#include "world.h"

namespace zarnova {

struct SimulationOptions {
  std::uint64_t seed = 1;
  std::vector<KeyHold> holds;
  int level = 0;  // 0: play from level 1 as usual
  std::string bonusLetters;
  // How foell.bmp is decoded; without a loader the boss is a black box.
  BitmapLoader loadBitmap;
};

// The options that replay a demo: its seed, its start, its keys and waits.
SimulationOptions optionsOfDemo(const Demo& demo);

class Simulation {
 public:
  explicit Simulation(const SimulationOptions& options);
  // Replays a demo: keys and waits come from it.
  Simulation(const Demo& demo, BitmapLoader loadBitmap = {});
  ~Simulation();

  // Runs the next pass. False when there is none: the last pass left
  // STATE_QUIT, or it waited for a key that the script never holds.
  bool runPass();
  // Frees the images and samples as the game does at its end.
  void shutDown();

  World& world() { return *world_; }
  const World& world() const { return *world_; }
  ScriptedPlatform& platform() { return platform_; }
  RecordingSoundLibrary& soundLibrary() { return sound_; }
  // The pass just run (passes count from 1).
  int pass() const { return pass_; }
  // The sounds started in the pass just run, in order.
  const std::vector<SoundId>& sounds() const { return sounds_; }

 private:
  SimulationOptions options_;
  std::unique_ptr<DemoInput> demoInput_;
  ScriptedPlatform platform_;
  RecordingSoundLibrary sound_;
  std::unique_ptr<World> world_;
  int pass_ = 0;
  int nextPass_ = 1;
  bool finished_ = false;
  bool shutDown_ = false;
  std::vector<SoundId> sounds_;
};

}  // namespace zarnova
