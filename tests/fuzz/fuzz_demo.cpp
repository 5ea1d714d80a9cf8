// Fuzzes the demo reader: any bytes are either refused with a reason or read
// into a demo that holds together (its runs cover its passes, no more than a
// demo may hold, its hashes ascend inside them, its last pass has a hash) and
// that writes back to a file that reads the same. Each input is also tried with its last four
// bytes replaced by the right checksum, so the search reaches the fields
// behind the checksum and not only the checksum itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "demo/demo_file.h"
#include "play/levels.h"

namespace {

constexpr std::size_t CRC_BYTES = 4;

// The file's checksum: CRC-32 (the polynomial of zip and PNG), written here
// again so that a slip in the reader's own cannot hide itself.
std::uint32_t crc32(std::span<const std::uint8_t> bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::uint8_t byte : bytes) {
    crc ^= byte;
    for (int bit = 0; bit < 8; ++bit)
      crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

void require(bool condition) {
  if (!condition) std::abort();
}

void checkWhole(const zarnova::Demo& demo) {
  std::uint64_t played = 0;
  for (const zarnova::InputRun& run : demo.runs) {
    require(run.length > 0 && run.input.held <= zarnova::PassInput::ALL_KEYS);
    played += run.length;
  }
  require(played == demo.passes && demo.passes <= zarnova::DEMO_MAX_PASSES);
  std::uint32_t previous = 0;
  for (const zarnova::DemoCheckpoint& checkpoint : demo.checkpoints) {
    require(checkpoint.pass > previous && checkpoint.pass <= demo.passes);
    previous = checkpoint.pass;
  }
  require(demo.passes == 0 || previous == demo.passes);
  require(demo.startLevel <= 6 && demo.bonusLetters.size() <= 5);
  require(zarnova::bonusLettersInOrder(demo.bonusLetters));

  // What was read writes back to bytes that read the same; a version-1
  // demo is written as the newest version, the game it holds unchanged.
  const std::vector<std::uint8_t> bytes = zarnova::encodeDemo(demo);
  const zarnova::DemoReadResult again = zarnova::decodeDemo(bytes);
  require(again.demo.has_value() && again.demo->version == zarnova::DEMO_VERSION);
  zarnova::Demo rewritten = *again.demo;
  rewritten.version = demo.version;
  require(rewritten == demo);

  // The replay's view of it: the input of the first and last pass, none after.
  const zarnova::DemoInput input(demo);
  if (demo.passes > 0) {
    require(input.inputAt(1) == demo.runs.front().input);
    require(input.inputAt(demo.passes) == demo.runs.back().input);
  }
  require(input.inputAt(demo.passes + 1) == zarnova::PassInput{});
}

void readAndCheck(std::span<const std::uint8_t> bytes) {
  const zarnova::DemoReadResult read = zarnova::decodeDemo(bytes);
  require(read.demo.has_value() == read.error.empty());
  if (read.demo) checkWhole(*read.demo);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  readAndCheck(bytes);
  if (size >= CRC_BYTES) {
    std::vector<std::uint8_t> sealed(data, data + size);
    const std::uint32_t crc = crc32(bytes.first(size - CRC_BYTES));
    for (std::size_t i = 0; i < CRC_BYTES; ++i)
      sealed[size - CRC_BYTES + i] = static_cast<std::uint8_t>(crc >> (8 * i));
    readAndCheck(sealed);
  }
  return 0;
}
