// Running passes with the script's or the demo's input, and telling which
// sounds each pass started.
#include "platform/headless/simulation.h"

#include "shell/main_loop.h"
#include "shell/startup.h"

namespace zarnova {

// Wires a World to the headless platform and the recording sound library, starts the game in it,
// then runs it one pass at a time. Input comes from a demo when demoInput_ is set, otherwise from
// the platform. After each pass, sounds_ holds the ids of the samples it played.
Simulation::Simulation(const SimulationOptions& options)
    : platform_(options.seed, options.holds, options.loadBitmap),
      world_(std::make_unique<World>()) {
  world_->platform = &platform_;
  world_->soundLibrary = &sound_;
  world_->practice = options.practice;
  startUp(*world_);
}

Simulation::Simulation(const Demo& demo, BitmapLoader loadBitmap)
    : platform_(demo.seed, {}, std::move(loadBitmap)),
      world_(std::make_unique<World>()),
      demoInput_(std::make_unique<DemoInput>(demo)),
      demoPasses_(demo.passes) {
  world_->platform = &platform_;
  world_->soundLibrary = &sound_;
  world_->practice = practiceOf(demo);
  startUp(*world_);
}

Simulation::~Simulation() {
  shutDown();
}

void Simulation::shutDown() {
  // The destructor calls this too, so an explicit earlier call must not shut the world down twice.
  if (shutDown_) return;
  shutDown_ = true;
  zarnova::shutDown(*world_);
}

bool Simulation::runPass() {
  if (world_->gameState == STATE_QUIT) return false;
  const std::uint32_t next = world_->pass + 1;
  if (demoInput_ && next > demoPasses_) return false;
  platform_.pass = static_cast<int>(next);
  input_ = demoInput_ ? demoInput_->inputAt(next) : platform_.readInput();
  sound_.takePlayed();
  // The simulator is the pass's host: it keeps the frame shown and counts
  // the rest.
  output_ = zarnova::runPass(*world_, input_);
  showAndRest(*world_, output_);
  sounds_.clear();
  for (SampleHandle handle : sound_.takePlayed()) {
    for (int id = 0; id < SOUND_COUNT; ++id) {
      if (world_->samples[static_cast<std::size_t>(id)] == handle) {
        sounds_.push_back(static_cast<SoundId>(id));
      }
    }
  }
  return true;
}

}  // namespace zarnova
