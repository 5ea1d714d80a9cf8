// Plays demos through a built core, as the test frontend loads it, and says
// what it saw: for each demo, what `zarnova-demo verify` says of it (the
// passes and the final hash, when every stored hash is met; the first
// stretch that differs, when not), and the size and a hash of the state the
// core saves at every STATE_EVERY-th pass. The same program is built for
// Linux and for Windows, so that a core built for each can be compared, line
// for line, with the other.
//
//   zarnova-libretro-play CORE STATE_EVERY DEMO...
//
// Exits 0 when every demo met its hashes, 1 when one did not, 2 on a demo or
// core it could not use.
#include <cinttypes>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "demo/demo_file.h"
#include "demo/demo_replay.h"
#include "demo/state_hash.h"
#include "loaded_core.h"

namespace zarnova::test {
namespace {

std::uint64_t fnv1a(const std::vector<std::uint8_t>& bytes) {
  std::uint64_t hash = 0xcbf29ce484222325ull;
  for (const std::uint8_t byte : bytes)
    hash = (hash ^ byte) * 0x100000001b3ull;
  return hash;
}

// The demo's keys through the core's keyboard, its stored hashes compared
// pass by pass, as verify compares them.
DemoVerdict play(const std::string& corePath, const Demo& demo, std::uint32_t stateEvery,
                 std::vector<std::string>& states) {
  LoadedCore core(corePath);
  const std::vector<std::uint8_t> start = startOf(demo);
  DemoVerdict verdict;
  if (!core.loadGame(&start)) {
    verdict.matches = false;
    verdict.why = "the core refused the demo's start";
    return verdict;
  }
  const DemoInput input(demo);
  std::size_t next = 0;
  std::uint32_t stretchFrom = 1;
  for (std::uint32_t pass = 1; pass <= demo.passes; ++pass) {
    core.run(input.inputAt(pass));
    if (!core.lastPass || core.lastPass->pass != pass) {
      verdict.matches = false;
      verdict.stretchFrom = stretchFrom;
      verdict.stretchTo = pass;
      verdict.why = "the core did not run pass " + std::to_string(pass);
      return verdict;
    }
    verdict.passes = pass;
    verdict.finalHash = core.lastPass->hash;
    if (next < demo.checkpoints.size() && demo.checkpoints[next].pass == pass) {
      if (demo.checkpoints[next].hash != core.lastPass->hash) {
        verdict.matches = false;
        verdict.stretchFrom = stretchFrom;
        verdict.stretchTo = pass;
        verdict.expectedHash = demo.checkpoints[next].hash;
        verdict.actualHash = core.lastPass->hash;
        return verdict;
      }
      ++next;
      stretchFrom = pass + 1;
    }
    if (stateEvery != 0 && pass % stateEvery == 0) {
      const std::vector<std::uint8_t> state = core.serialize();
      char line[96];
      std::snprintf(line, sizeof line, "state at pass %" PRIu32 ": %zu bytes, fnv1a %016" PRIx64,
                    pass, state.size(), fnv1a(state));
      states.emplace_back(line);
    }
  }
  return verdict;
}

}  // namespace
}  // namespace zarnova::test

int main(int argc, char** argv) {
  using namespace zarnova;
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s CORE STATE_EVERY DEMO...\n", argv[0]);
    return 2;
  }
  const std::string corePath = argv[1];
  const auto stateEvery = static_cast<std::uint32_t>(std::stoul(argv[2]));
  bool allMatch = true;
  for (int i = 3; i < argc; ++i) {
    const std::string name = std::filesystem::path(argv[i]).filename().string();
    const DemoReadResult read = readDemoFile(argv[i]);
    if (!read.demo) {
      std::fprintf(stderr, "%s: %s\n", name.c_str(), read.error.c_str());
      return 2;
    }
    std::vector<std::string> states;
    DemoVerdict verdict;
    try {
      verdict = test::play(corePath, *read.demo, stateEvery, states);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "%s: %s\n", corePath.c_str(), e.what());
      return 2;
    }
    std::printf("%s: %s\n", name.c_str(), describe(verdict).c_str());
    for (const std::string& line : states)
      std::printf("  %s\n", line.c_str());
    allMatch = allMatch && verdict.matches;
  }
  return allMatch ? 0 : 1;
}
