// The simulator's engine: the real game, pass by pass, over the headless
// platform and the recording sound library, fed by a key script or by the
// inputs of a demo. The zarnova-sim command, the demo tool's headless replays
// and the tests all drive it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "demo/demo_file.h"
#include "platform/headless/headless_platform.h"
#include "platform/headless/recording_sound_library.h"
#include "shell/display.h"
#include "world/world.h"

namespace zarnova {

struct SimulationOptions {
  std::uint64_t seed = 1;
  std::vector<KeyHold> holds;
  PracticeStart practice;
  // How foell.bmp is decoded; without a loader the boss is a black box.
  BitmapLoader loadBitmap;
};

class Simulation {
 public:
  explicit Simulation(const SimulationOptions& options);
  // Replays a demo: its seed, its start and the input of every pass.
  explicit Simulation(const Demo& demo, BitmapLoader loadBitmap = {});
  ~Simulation();

  // Runs the next pass. False when there is none: the last pass left
  // STATE_QUIT (or, for a demo, its last pass was run).
  bool runPass();
  // Frees the images and samples as the game does at its end.
  void shutDown();

  World& world() { return *world_; }
  const World& world() const { return *world_; }
  HeadlessPlatform& platform() { return platform_; }
  const HeadlessPlatform& platform() const { return platform_; }
  RecordingSoundLibrary& soundLibrary() { return sound_; }
  // The pass just run (passes count from 1).
  std::uint32_t pass() const { return world_->pass; }
  // The input the pass just run was given.
  PassInput input() const { return input_; }
  // What the pass just run left its host to do.
  PassOutput output() const { return output_; }
  // The sounds started in the pass just run, in order.
  const std::vector<SoundId>& sounds() const { return sounds_; }

 private:
  HeadlessPlatform platform_;
  RecordingSoundLibrary sound_;
  std::unique_ptr<World> world_;
  std::unique_ptr<DemoInput> demoInput_;
  std::uint32_t demoPasses_ = 0;
  PassInput input_;
  PassOutput output_;
  bool shutDown_ = false;
  std::vector<SoundId> sounds_;
};

}  // namespace zarnova
