// Replaying demos.
#include "demo_replay.h"

#include "demo/state_hash.h"

namespace zarnova {
namespace {

// Plays the demo's passes, calling check after each with its hash; check
// returns false to stop. Returns false if the game ended before the demo did.
template <class Check>
bool playDemo(Simulation& sim, const Demo& demo, Check check, std::string& why) {
  while (sim.world().pass < demo.passes) {
    if (!sim.runPass()) {
      why = "the game ended at pass " + std::to_string(sim.world().pass) + ", before the demo's " +
            std::to_string(demo.passes);
      return false;
    }
    // One runPass can advance the pass count by more than one. Landing beyond the last pass leaves
    // no state at demo.passes to hash, so this counts as a failure and check is not called.
    if (sim.world().pass > demo.passes) {
      why = "a wait jumped past the demo's last pass";
      return false;
    }
    // A stop asked for by check still returns true and leaves why empty; describe relies on that
    // to tell a hash mismatch from a replay that broke off.
    if (!check(sim, hashWorld(sim.world()))) return true;
  }
  return true;
}

}  // namespace

DemoVerdict verifyDemo(const Demo& demo, const std::function<void(Simulation&)>& afterPass,
                       BitmapLoader loadBitmap) {
  DemoVerdict verdict;
  Simulation sim(demo, std::move(loadBitmap));
  std::size_t next = 0;
  std::uint32_t stretchFrom = 1;
  const bool finished = playDemo(
      sim, demo,
      [&](Simulation& s, std::uint64_t hash) {
        // Called before the comparison, so the caller also sees the pass whose hash differs.
        if (afterPass) afterPass(s);
        verdict.passes = s.world().pass;
        verdict.finalHash = hash;
        // A checkpoint on a pass that a wait skipped has no state to compare
        // (the recorder never takes one there): it is passed over.
        while (next < demo.checkpoints.size() && demo.checkpoints[next].pass <= s.world().pass) {
          const DemoCheckpoint& checkpoint = demo.checkpoints[next];
          if (checkpoint.pass == s.world().pass && checkpoint.hash != hash) {
            verdict.matches = false;
            verdict.stretchFrom = stretchFrom;
            verdict.stretchTo = checkpoint.pass;
            verdict.expectedHash = checkpoint.hash;
            verdict.actualHash = hash;
            return false;
          }
          // The stretch opens just after the last checkpoint dealt with: once one at pass 100 is
          // behind, a mismatch at 200 is reported as 101-200.
          stretchFrom = checkpoint.pass + 1;
          ++next;
        }
        return true;
      },
      verdict.why);
  if (!finished && verdict.matches) {
    verdict.matches = false;
    verdict.stretchFrom = stretchFrom;
    // With no checkpoint left to reach, the stretch runs to the demo's end.
    verdict.stretchTo = next < demo.checkpoints.size() ? demo.checkpoints[next].pass : demo.passes;
  }
  sim.shutDown();
  return verdict;
}

// Keeps everything of the demo but its checkpoints, which are rebuilt from a fresh replay. Returns
// nothing, with the reason in why, if the replay does not end exactly on the demo's last pass.
std::optional<Demo> rehashDemo(const Demo& demo, std::string& why) {
  Demo fresh = demo;
  fresh.checkpoints.clear();
  Simulation sim(demo);
  std::uint64_t lastHash = 0;
  const bool finished = playDemo(
      sim, demo,
      [&](Simulation& s, std::uint64_t hash) {
        lastHash = hash;
        if (s.world().pass % DEMO_CHECKPOINT_EVERY == 0)
          fresh.checkpoints.push_back({s.world().pass, hash});
        return true;
      },
      why);
  sim.shutDown();
  if (!finished) return std::nullopt;
  // The last pass gets a checkpoint even off the regular interval: at an interval of 100, 250
  // passes give 100, 200 and 250. The result therefore has at least one, even for a demo of no
  // passes, where the hash is 0.
  if (fresh.checkpoints.empty() || fresh.checkpoints.back().pass != demo.passes) {
    fresh.checkpoints.push_back({demo.passes, lastHash});
  }
  return fresh;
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
