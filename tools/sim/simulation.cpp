// Running passes, applying the level jump after the new-game set-up, and
// following waitKey's jump to the next pass in which a key is held.
#include "simulation.h"

#include "shell/main_loop.h"
#include "shell/practice.h"
#include "shell/startup.h"

namespace zarnova {

Simulation::Simulation(const SimulationOptions& options)
    : options_(options),
      platform_(options.seed, options.holds, options.loadBitmap),
      world_(std::make_unique<World>()) {
  world_->platform = &platform_;
  world_->soundLibrary = &sound_;
  startUp(*world_);
}

SimulationOptions optionsOfDemo(const Demo& demo) {
  SimulationOptions options;
  options.seed = demo.seed;
  options.level = demo.startLevel;
  options.bonusLetters = demo.bonusLetters;
  return options;
}

Simulation::Simulation(const Demo& demo, BitmapLoader loadBitmap)
    : options_(optionsOfDemo(demo)),
      demoInput_(std::make_unique<DemoInput>(demo)),
      platform_(options_.seed, {}, std::move(loadBitmap)),
      world_(std::make_unique<World>()) {
  platform_.followDemo(demoInput_.get());
  world_->platform = &platform_;
  world_->soundLibrary = &sound_;
  startUp(*world_);
}

Simulation::~Simulation() {
  shutDown();
}

void Simulation::shutDown() {
  if (shutDown_) return;
  shutDown_ = true;
  zarnova::shutDown(*world_);
}

bool Simulation::runPass() {
  if (finished_) return false;
  pass_ = nextPass_;
  platform_.pass = pass_;
  // A wait for a key skips the passes in between; the World counts them.
  world_->pass = static_cast<std::uint32_t>(pass_ - 1);
  platform_.resumeAt.reset();
  sound_.takePlayed();
  const std::uint8_t stateBefore = world_->gameState;
  zarnova::runPass(*world_);
  applyPracticeStart(*world_, options_.level, options_.bonusLetters, stateBefore);
  sounds_.clear();
  for (SampleHandle handle : sound_.takePlayed()) {
    for (int id = 0; id < SOUND_COUNT; ++id) {
      if (world_->samples[static_cast<std::size_t>(id)] == handle) {
        sounds_.push_back(static_cast<SoundId>(id));
      }
    }
  }
  if (platform_.waitedForever || world_->gameState == STATE_QUIT) finished_ = true;
  nextPass_ = platform_.resumeAt.value_or(pass_ + 1);
  return true;
}

}  // namespace zarnova
