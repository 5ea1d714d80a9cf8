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

#include "files/whole_file.h"
#include "state/pass_input.h"
#include "state/practice_start.h"

namespace zarnova {

// The version written. Version 1, written before the victory screen's wait
// became passes of its own, is still read (see docs/demo-format.md).
constexpr std::uint16_t DEMO_VERSION = 2;
// Checkpoints fall on the passes divisible by this, and on the last pass.
constexpr std::uint32_t DEMO_CHECKPOINT_EVERY = 100;
// Larger files are refused before they are read: a day of hectic play fits
// in a few megabytes.
constexpr std::size_t DEMO_MAX_FILE_BYTES = 64u << 20;
// The most passes a demo may hold: 2^23, a day and three hours of play at
// the game's 85 passes a second. It bounds the time any replay of a file
// takes (an idle title screen costs as much to replay as play: about an hour
// and a quarter headless, where 2^32 passes took weeks), keeps every
// pass number far from the 32 bits the World counts in, and bounds the runs
// and hashes a file can make the reader keep. Recording stops there.
constexpr std::uint32_t DEMO_MAX_PASSES = 1u << 23;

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
  // The version the demo was read from (written demos are always the newest).
  std::uint16_t version = DEMO_VERSION;
  std::uint64_t seed = 0;
  // A practice start: new games begin at this level (0: as usual, at 1) with
  // these bonus letters.
  std::uint8_t startLevel = 0;
  std::string bonusLetters;
  // Passes 1 to passes were played; at most DEMO_MAX_PASSES.
  std::uint32_t passes = 0;
  // The input of every pass, in order; the lengths add up to passes.
  std::vector<InputRun> runs;
  std::vector<DemoCheckpoint> checkpoints;

  bool operator==(const Demo&) const = default;
};

// The input of one pass (1 .. passes); none outside.
class DemoInput {
 public:
  explicit DemoInput(const Demo& demo);
  PassInput inputAt(std::uint32_t pass) const;

 private:
  // Each run's first pass (and one past the last pass), with the passes
  // bounded by DEMO_MAX_PASSES: six bytes a run with its input.
  std::vector<std::uint32_t> runStarts_;
  std::vector<PassInput> runInputs_;
};

// The practice start a demo's games begin with.
PracticeStart practiceOf(const Demo& demo);

// Appends one pass's input, joining it to the last run when it is the same.
void appendInput(Demo& demo, PassInput input);

std::vector<std::uint8_t> encodeDemo(const Demo& demo);

struct DemoReadResult {
  std::optional<Demo> demo;
  std::string error;  // why the bytes are not a demo, when they are not
};

// Never trusts a count before checking that the bytes can hold it, and
// allocates for the records it has read, not for what a count claims.
DemoReadResult decodeDemo(std::span<const std::uint8_t> bytes);

// Reads a demo file: a regular file, no larger than DEMO_MAX_FILE_BYTES. The
// error names the file and the reason in one line.
DemoReadResult readDemoFile(const std::string& path);
// Writes through a fresh temporary file renamed to the target, so that a demo
// on disk is always whole (see writeWholeFile): a regular file under the
// name is replaced only when `replacing` allows it. Returns an error line
// naming the path and the reason, empty on success.
std::string writeDemoFile(const std::string& path, const Demo& demo,
                          Replacing replacing = Replacing::A_REGULAR_FILE);

}  // namespace zarnova
