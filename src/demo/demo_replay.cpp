// Replaying demos.
#include "demo/demo_replay.h"

#include <utility>
#include <vector>

#include "demo/state_hash.h"
#include "shell/main_loop.h"

namespace zarnova {
namespace {

// The state hash a checkpoint of the demo's version holds. In version 1 the
// victory screen waited inside its own pass, which ended on the title with
// Esc and L spent; that pass is now followed by passes that wait.
std::uint64_t checkpointHash(const Demo& demo, World& world) {
  if (demo.version != 1 || world.gameState != STATE_VICTORY_WAIT) return hashWorld(world);
  const PassInput spent = world.spentKeys;
  world.gameState = STATE_TITLE;
  world.spentKeys.press(GameKey::ESC);
  world.spentKeys.press(GameKey::L);
  const std::uint64_t hash = hashWorld(world);
  world.gameState = STATE_VICTORY_WAIT;
  world.spentKeys = spent;
  return hash;
}

// Plays the demo's passes, calling check after each; check returns false to
// stop. Returns false if the game ended before the demo did.
template <class Check>
bool playDemo(World& world, const Demo& demo, Check check) {
  const DemoInput input(demo);
  while (world.pass < demo.passes) {
    if (world.gameState == STATE_QUIT) return false;
    runPass(world, input.inputAt(world.pass + 1));
    if (!check(world)) return true;
  }
  return true;
}

std::string endedEarly(const World& world, const Demo& demo) {
  return "the game ended at pass " + std::to_string(world.pass) + ", before the demo's " +
         std::to_string(demo.passes);
}

}  // namespace

bool DemoChecker::checkPass(World& world) {
  verdict_.passes = world.pass;
  // The hash is taken only where it is compared or reported.
  const auto& checkpoints = demo_.checkpoints;
  const bool compared = next_ < checkpoints.size() && checkpoints[next_].pass <= world.pass;
  if (!compared && world.pass != demo_.passes) return true;
  const std::uint64_t hash = checkpointHash(demo_, world);
  verdict_.finalHash = hash;
  for (; next_ < checkpoints.size() && checkpoints[next_].pass <= world.pass; ++next_) {
    const DemoCheckpoint& checkpoint = checkpoints[next_];
    if (checkpoint.hash != hash) {
      verdict_.matches = false;
      verdict_.stretchFrom = stretchFrom_;
      verdict_.stretchTo = checkpoint.pass;
      verdict_.expectedHash = checkpoint.hash;
      verdict_.actualHash = hash;
      return false;
    }
    stretchFrom_ = checkpoint.pass + 1;
  }
  return true;
}

void DemoChecker::resumeAfter(std::uint32_t pass) {
  const auto& checkpoints = demo_.checkpoints;
  next_ = 0;
  stretchFrom_ = 1;
  while (next_ < checkpoints.size() && checkpoints[next_].pass <= pass) {
    stretchFrom_ = checkpoints[next_].pass + 1;
    ++next_;
  }
}

void DemoChecker::gameEnded(const World& world) {
  if (!verdict_.matches) return;
  verdict_.matches = false;
  verdict_.why = endedEarly(world, demo_);
  verdict_.stretchFrom = stretchFrom_;
  verdict_.stretchTo =
      next_ < demo_.checkpoints.size() ? demo_.checkpoints[next_].pass : demo_.passes;
}

DemoVerdict verifyDemo(const Demo& demo, World& world,
                       const std::function<void(const World&)>& afterPass) {
  DemoChecker checker(demo);
  const bool finished = playDemo(world, demo, [&](World& w) {
    if (afterPass) afterPass(w);
    return checker.checkPass(w);
  });
  if (!finished) checker.gameEnded(world);
  return checker.verdict();
}

std::optional<Demo> rehashDemo(Demo demo, World& world, std::string& why) {
  // The old hashes play no part: gone before the replay, so that the demo's
  // runs are kept once and its hashes only as they are taken anew.
  std::vector<DemoCheckpoint>().swap(demo.checkpoints);
  demo.checkpoints.reserve(demo.passes / DEMO_CHECKPOINT_EVERY + 1);
  std::uint64_t lastHash = 0;
  const bool finished = playDemo(world, demo, [&](World& w) {
    const bool taken = w.pass % DEMO_CHECKPOINT_EVERY == 0;
    if (!taken && w.pass != demo.passes) return true;
    lastHash = hashWorld(w);
    if (taken) demo.checkpoints.push_back({w.pass, lastHash});
    return true;
  });
  if (!finished) {
    why = endedEarly(world, demo);
    return std::nullopt;
  }
  if (demo.checkpoints.empty() || demo.checkpoints.back().pass != demo.passes) {
    demo.checkpoints.push_back({demo.passes, lastHash});
  }
  demo.version = DEMO_VERSION;
  return demo;
}

std::string describe(const DemoVerdict& v) {
  if (v.matches)
    return "every hash matches: " + std::to_string(v.passes) + " passes, final hash " +
           hashToHex(v.finalHash);
  std::string text =
      "stretch " + std::to_string(v.stretchFrom) + "-" + std::to_string(v.stretchTo) + " differs";
  if (!v.why.empty()) return text + ": " + v.why;
  return text + ": at pass " + std::to_string(v.stretchTo) + " the state hash is " +
         hashToHex(v.actualHash) + ", the demo has " + hashToHex(v.expectedHash);
}

}  // namespace zarnova
