// Demo files: a recorded game as its seed, its start options and the keys
// of every pass, with state hashes to check a replay against. The format is
// described in docs/demo-format.md.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pass_input.h"

namespace zarnova {

constexpr std::uint16_t DEMO_VERSION = 1;
// Checkpoints fall on the passes divisible by this, and on the last pass.
constexpr std::uint32_t DEMO_CHECKPOINT_EVERY = 100;
// Larger files are refused before they are read: a day of hectic play fits
// in a few megabytes.
constexpr std::size_t DEMO_MAX_FILE_BYTES = 64u << 20;

// The same input for `length` passes in a row.
struct InputRun {
  PassInput input;
  std::uint32_t length = 0;
  bool operator==(const InputRun&) const = default;
};

struct DemoCheckpoint {
  std::uint32_t pass = 0;
  std::uint64_t hash = 0;
  bool operator==(const DemoCheckpoint&) const = default;
};

struct Demo {
  std::uint64_t seed = 0;
  // A practice start: new games begin at this level (0: as usual, at 1) with
  // these bonus letters.
  std::uint8_t startLevel = 0;
  std::string bonusLetters;
  // Passes 1 to passes were played.
  std::uint32_t passes = 0;
  // The input of every pass, in order; the lengths add up to passes.
  std::vector<InputRun> runs;
  // The passes at which the victory screen's waits ended, ascending: the
  // pass after a wait is the next one played (passes in between are
  // counted, not played).
  std::vector<std::uint32_t> waitEnds;
  std::vector<DemoCheckpoint> checkpoints;

  bool operator==(const Demo&) const = default;
};

// The input of one pass (1 .. passes); none outside.
class DemoInput {
 public:
  explicit DemoInput(const Demo& demo);
  PassInput inputAt(std::uint32_t pass) const;
  // The pass at which a wait begun in `pass` ends, if the demo has one.
  std::optional<std::uint32_t> waitEndAfter(std::uint32_t pass) const;

 private:
  std::vector<std::uint32_t> runStarts_;
  std::vector<PassInput> runInputs_;
  std::vector<std::uint32_t> waitEnds_;
};

// Appends one pass's input, joining it to the last run when it is the same.
void appendInput(Demo& demo, PassInput input);

// Bonus letters are a selection of B, O, N, U, S, in that order ("BNS").
bool bonusLettersInOrder(std::string_view letters);

std::vector<std::uint8_t> encodeDemo(const Demo& demo);

struct DemoReadResult {
  std::optional<Demo> demo;
  std::string error;  // why the bytes are not a demo, when they are not
};

// Never trusts a count before checking that the bytes can hold it.
DemoReadResult decodeDemo(std::span<const std::uint8_t> bytes);

// Reads a demo file: a regular file, no larger than DEMO_MAX_FILE_BYTES. The
// error names the file and the reason in one line.
DemoReadResult readDemoFile(const std::string& path);
// Writes through a temporary file renamed over the target, so that a demo
// on disk is always whole. Returns an error line, empty on success.
std::string writeDemoFile(const std::string& path, const Demo& demo);

}  // namespace zarnova
