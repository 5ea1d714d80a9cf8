// Makes a demo of a game a frontend played with the core, from the core's
// log (the option zarnova_pass_log): its seed, the input of every pass and
// the state hashes the core reached. Where a pass was run more than once
// (run-ahead, rewind, netplay's rollbacks) its last run is the game's, as the
// frontend played it on. `zarnova-demo verify` then replays the demo headless:
// it matches only if the core played the very game the desktop plays.
// zarnova-pass-log-to-demo LOG OUT.zdm
#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <string>

#include "demo/demo_file.h"

int main(int argc, char** argv) {
  using namespace zarnova;
  if (argc != 3) {
    std::cerr << "usage: zarnova-pass-log-to-demo LOG OUT.zdm\n";
    return 2;
  }
  std::ifstream log(argv[1]);
  std::map<std::uint32_t, std::pair<std::uint16_t, std::uint64_t>> passes;
  std::uint64_t seed = 0;
  bool seeded = false;
  for (std::string line; std::getline(log, line);) {
    const auto at = line.find("zarnova: ");
    if (at == std::string::npos) continue;
    const char* text = line.c_str() + at;
    std::uint32_t pass = 0;
    unsigned input = 0;
    std::uint64_t hash = 0;
    if (std::sscanf(text, "zarnova: pass %" SCNu32 " input %x hash %" SCNx64, &pass, &input,
                    &hash) == 3) {
      passes[pass] = {static_cast<std::uint16_t>(input), hash};
    } else if (!seeded && std::sscanf(text, "zarnova: seed %" SCNu64, &seed) == 1) {
      seeded = true;
    }
  }
  if (!seeded || passes.empty() || passes.begin()->first != 1 ||
      passes.rbegin()->first != passes.size()) {
    std::cerr << argv[1] << ": no seed, or not every pass from the first logged\n";
    return 1;
  }
  Demo demo;
  demo.seed = seed;
  for (const auto& [pass, what] : passes) {
    appendInput(demo, PassInput{what.first});
    if (pass % DEMO_CHECKPOINT_EVERY == 0 || pass == passes.size())
      demo.checkpoints.push_back({pass, what.second});
  }
  const std::string error = writeDemoFile(argv[2], demo);
  if (!error.empty()) {
    std::cerr << error << "\n";
    return 1;
  }
  std::cout << argv[2] << ": " << demo.passes << " passes\n";
  return 0;
}
