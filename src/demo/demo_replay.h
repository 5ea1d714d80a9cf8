// Replaying a demo and checking it against its stored hashes: the heart of
// `zarnova-demo verify` and `play`, of the page's demo links and of the
// golden replay tests. The caller gives a World started over its own doors,
// with the demo's seed and practice start.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "demo/demo_file.h"
#include "world/world.h"

namespace zarnova {

struct DemoVerdict {
  bool matches = true;
  // Passes played, and the state hash after the last of them.
  std::uint32_t passes = 0;
  std::uint64_t finalHash = 0;
  // When it does not match: the first stretch of passes whose checkpoint
  // differs (from the pass after the previous checkpoint to the checkpoint),
  // the hash stored there and the hash the replay reached.
  std::uint32_t stretchFrom = 0;
  std::uint32_t stretchTo = 0;
  std::uint64_t expectedHash = 0;
  std::uint64_t actualHash = 0;
  // Set when the replay could not even reach the checkpoint (the game ended).
  std::string why;
};

// Follows a replay pass by pass and compares each checkpoint as it comes.
class DemoChecker {
 public:
  explicit DemoChecker(const Demo& demo) : demo_(demo) {}
  // After each pass. False once a checkpoint differs.
  bool checkPass(World& world);
  // The game quit before the demo's last pass.
  void gameEnded(const World& world);
  // The replay jumped to `pass` (a save state was loaded): the next
  // checkpoint compared is the first after it.
  void resumeAfter(std::uint32_t pass);
  const DemoVerdict& verdict() const { return verdict_; }

 private:
  const Demo& demo_;
  DemoVerdict verdict_;
  std::size_t next_ = 0;
  std::uint32_t stretchFrom_ = 1;
};

// Plays every pass of the demo and compares each checkpoint as it comes; stops
// at the first that differs. afterPass sees each pass as it is played.
DemoVerdict verifyDemo(const Demo& demo, World& world,
                       const std::function<void(const World&)>& afterPass = {});

// The same demo with its hashes taken anew from a replay: for a rule changed
// on purpose. None when the game no longer lasts all the demo's passes (why
// says so): such a demo has to be recorded again. It is written as the
// newest version. Taken by value: a caller done with its demo moves it in,
// and it is kept once.
std::optional<Demo> rehashDemo(Demo demo, World& world, std::string& why);

// "stretch 1201-1300 differs: at pass 1300 the state hash is X, the demo has Y".
std::string describe(const DemoVerdict& verdict);

}  // namespace zarnova
