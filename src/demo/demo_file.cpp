// Writing and reading demo files. Every count read from a file is checked
// against the bytes left before anything is allocated for it, and a CRC-32
// over the whole file tells a damaged file from a replay that differs.
#include "demo/demo_file.h"

#include <algorithm>
#include <array>
#include <new>
#include <string_view>

#include "base/crc32.h"
#include "files/file_calls.h"
#include "play/levels.h"

namespace zarnova {
namespace {

constexpr std::array<std::uint8_t, 8> MAGIC = {'Z', 'A', 'R', 'N', 'D', 'E', 'M', 'O'};
constexpr std::size_t MAX_LETTERS = 5;
constexpr int VARINT_MAX_BYTES = 5;  // enough for any 32-bit value
// The smallest record of each kind: a run is two varints, a wait end one, a
// checkpoint a varint and a 64-bit hash.
constexpr std::size_t MIN_RUN_BYTES = 2;
constexpr std::size_t MIN_WAIT_BYTES = 1;
constexpr std::size_t MIN_CHECKPOINT_BYTES = 9;
constexpr std::size_t CRC_BYTES = 4;
constexpr const char* TOO_LARGE_FOR_MEMORY = "too large for the memory there is";

class Writer {
 public:
  void bytes(std::span<const std::uint8_t> data) {
    out.insert(out.end(), data.begin(), data.end());
  }
  void fixed(std::uint64_t value, int size) {
    for (int i = 0; i < size; ++i)
      out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  }
  void varint(std::uint32_t value) {
    while (value >= 0x80) {
      out.push_back(static_cast<std::uint8_t>(value | 0x80));
      value >>= 7;
    }
    out.push_back(static_cast<std::uint8_t>(value));
  }
  std::vector<std::uint8_t> out;
};

class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> data) : data_(data) {}

  std::size_t left() const { return data_.size() - at_; }
  bool fixed(std::uint64_t& value, int size) {
    if (left() < static_cast<std::size_t>(size)) return false;
    value = 0;
    for (int i = 0; i < size; ++i)
      value |= std::uint64_t{data_[at_++]} << (8 * i);
    return true;
  }
  bool varint(std::uint32_t& value) {
    std::uint64_t result = 0;
    for (int i = 0; i < VARINT_MAX_BYTES; ++i) {
      if (left() == 0) return false;
      const std::uint8_t byte = data_[at_++];
      result |= std::uint64_t{byte & 0x7Fu} << (7 * i);
      if ((byte & 0x80) == 0) {
        if (result > UINT32_MAX) return false;
        value = static_cast<std::uint32_t>(result);
        return true;
      }
    }
    return false;
  }
  bool take(std::size_t size, std::span<const std::uint8_t>& part) {
    if (left() < size) return false;
    part = data_.subspan(at_, size);
    at_ += size;
    return true;
  }

 private:
  std::span<const std::uint8_t> data_;
  std::size_t at_ = 0;
};

constexpr std::uint16_t FIRST_VERSION = 1;

// Version 1 knew only the eleven keys; ANY_KEY came with version 2.
std::uint32_t maxHeld(std::uint16_t version) {
  return version == FIRST_VERSION ? PassInput::NAMED_KEYS : PassInput::ALL_KEYS;
}

// Version 1 stored the passes at which the victory screen's waits ended; the
// wait now ends on ANY_KEY in the input of that pass, and the passes a wait
// skipped, stored with no keys, are waiting passes. A wait end after the last
// pass needs nothing.
std::vector<InputRun> withWaitEnds(const std::vector<InputRun>& runs,
                                   const std::vector<std::uint32_t>& waitEnds) {
  std::vector<InputRun> rebuilt;
  const auto add = [&](PassInput input, std::uint64_t length) {
    if (length == 0) return;
    if (!rebuilt.empty() && rebuilt.back().input == input) {
      rebuilt.back().length += static_cast<std::uint32_t>(length);
    } else {
      rebuilt.push_back({input, static_cast<std::uint32_t>(length)});
    }
  };
  auto end = waitEnds.begin();
  std::uint64_t start = 1;  // the run's first pass
  for (const InputRun& run : runs) {
    const std::uint64_t stop = start + run.length;  // one past its last pass
    std::uint64_t from = start;
    for (; end != waitEnds.end() && *end < stop; ++end) {
      PassInput pressed = run.input;
      pressed.press(GameKey::ANY_KEY);
      add(run.input, *end - from);
      add(pressed, 1);
      from = *end + 1;
    }
    add(run.input, stop - from);
    start = stop;
  }
  return rebuilt;
}

DemoReadResult refuse(std::string why) {
  return {std::nullopt, std::move(why)};
}

// Reads a count of records that each take at least minBytes and each hold
// at least one pass, refusing one that the bytes left or the passes cannot
// hold.
bool readCount(Reader& in, std::size_t minBytes, std::uint64_t passes, std::uint32_t& count) {
  return in.varint(count) && count <= in.left() / minBytes && count <= passes;
}

// Reads `count` records with readOne(reader, keep) twice: once to check them
// all without keeping any, then, with the vector reserved for exactly that
// many, to keep them. Memory grows only with records that were there to read.
// Returns the refusal of the first bad record, or nothing.
template <class Record, class ReadOne>
std::string readRecords(Reader& in, std::uint32_t count, std::vector<Record>& records,
                        ReadOne readOne) {
  Reader checking = in;
  for (std::uint32_t i = 0; i < count; ++i) {
    if (std::string why = readOne(checking, nullptr); !why.empty()) return why;
  }
  records.reserve(count);
  for (std::uint32_t i = 0; i < count; ++i)
    readOne(in, &records);
  return {};
}

}  // namespace

DemoInput::DemoInput(const Demo& demo) {
  runStarts_.reserve(demo.runs.size() + 1);
  runInputs_.reserve(demo.runs.size());
  std::uint32_t start = 1;
  for (const InputRun& run : demo.runs) {
    runStarts_.push_back(start);
    runInputs_.push_back(run.input);
    start += run.length;
  }
  runStarts_.push_back(start);  // one past the last pass
}

PassInput DemoInput::inputAt(std::uint32_t pass) const {
  if (runInputs_.empty() || pass < 1 || pass >= runStarts_.back()) return {};
  const auto after = std::upper_bound(runStarts_.begin(), runStarts_.end(), pass);
  return runInputs_[static_cast<std::size_t>(after - runStarts_.begin() - 1)];
}

PracticeStart practiceOf(const Demo& demo) {
  return {demo.startLevel, demo.bonusLetters};
}

void appendInput(Demo& demo, PassInput input) {
  ++demo.passes;
  if (!demo.runs.empty() && demo.runs.back().input == input) {
    ++demo.runs.back().length;
  } else {
    demo.runs.push_back({input, 1});
  }
}

std::vector<std::uint8_t> encodeDemo(const Demo& demo) {
  Writer out;
  out.bytes(MAGIC);
  out.fixed(DEMO_VERSION, 2);
  out.fixed(demo.seed, 8);
  out.fixed(demo.startLevel, 1);
  out.fixed(demo.bonusLetters.size(), 1);
  for (char letter : demo.bonusLetters)
    out.fixed(static_cast<std::uint8_t>(letter), 1);
  out.fixed(demo.passes, 4);
  out.varint(static_cast<std::uint32_t>(demo.runs.size()));
  for (const InputRun& run : demo.runs) {
    out.varint(run.input.held);
    out.varint(run.length);
  }
  out.varint(static_cast<std::uint32_t>(demo.checkpoints.size()));
  std::uint32_t previous = 0;
  for (const DemoCheckpoint& checkpoint : demo.checkpoints) {
    out.varint(checkpoint.pass - previous);
    out.fixed(checkpoint.hash, 8);
    previous = checkpoint.pass;
  }
  out.fixed(crc32Of(out.out), 4);
  return out.out;
}

namespace {

DemoReadResult decodeDemoBytes(std::span<const std::uint8_t> bytes) {
  if (bytes.size() > DEMO_MAX_FILE_BYTES) return refuse("larger than any demo");
  if (bytes.size() < MAGIC.size() || !std::equal(MAGIC.begin(), MAGIC.end(), bytes.begin())) {
    return refuse("not a ZARNOVA demo");
  }
  if (bytes.size() < MAGIC.size() + 2 + CRC_BYTES) return refuse("cut short");
  // The fields are read from the body alone: none may reach into the checksum.
  const auto body = bytes.first(bytes.size() - CRC_BYTES);
  Reader in(body.subspan(MAGIC.size()));
  std::uint64_t version = 0;
  in.fixed(version, 2);
  if (version != DEMO_VERSION && version != FIRST_VERSION) {
    return refuse("version " + std::to_string(version) + ", this program reads versions " +
                  std::to_string(FIRST_VERSION) + " and " + std::to_string(DEMO_VERSION));
  }
  std::uint64_t storedCrc = 0;
  Reader crcIn(bytes.last(CRC_BYTES));
  crcIn.fixed(storedCrc, 4);
  if (storedCrc != crc32Of(body)) return refuse("damaged (its checksum does not match)");

  Demo demo;
  demo.version = static_cast<std::uint16_t>(version);
  std::uint64_t level = 0;
  std::uint64_t letterCount = 0;
  if (!in.fixed(demo.seed, 8) || !in.fixed(level, 1) || !in.fixed(letterCount, 1)) {
    return refuse("cut short in its header");
  }
  if (level > BOSS_LEVEL) return refuse("start level " + std::to_string(level));
  demo.startLevel = static_cast<std::uint8_t>(level);
  std::span<const std::uint8_t> letters;
  if (letterCount > MAX_LETTERS || !in.take(letterCount, letters)) return refuse("bad letters");
  demo.bonusLetters.assign(letters.begin(), letters.end());
  if (!bonusLettersInOrder(demo.bonusLetters) || (level == 0 && !demo.bonusLetters.empty())) {
    return refuse("bad letters");
  }
  std::uint64_t passes = 0;
  if (!in.fixed(passes, 4)) return refuse("cut short in its header");
  if (passes > DEMO_MAX_PASSES) {
    return refuse(std::to_string(passes) + " passes, more than the " +
                  std::to_string(DEMO_MAX_PASSES) + " a demo may hold");
  }
  demo.passes = static_cast<std::uint32_t>(passes);

  std::uint32_t count = 0;
  if (!readCount(in, MIN_RUN_BYTES, passes, count)) return refuse("bad count of inputs");
  std::uint64_t played = 0;
  const std::uint32_t held = maxHeld(demo.version);
  std::string why = readRecords(in, count, demo.runs, [&](Reader& r, std::vector<InputRun>* keep) {
    std::uint32_t input = 0;
    std::uint32_t length = 0;
    if (!r.varint(input) || !r.varint(length)) return std::string("cut short in its inputs");
    if (input > held || length == 0) return std::string("bad input run");
    if (keep != nullptr) {
      keep->push_back({PassInput{static_cast<std::uint16_t>(input)}, length});
    } else {
      played += length;
    }
    return std::string();
  });
  if (!why.empty()) return refuse(why);
  if (played != demo.passes) return refuse("its inputs do not cover its passes");

  if (demo.version == FIRST_VERSION) {
    if (!readCount(in, MIN_WAIT_BYTES, passes, count)) return refuse("bad count of waits");
    std::vector<std::uint32_t> waitEnds;
    std::uint64_t at = 0;
    why = readRecords(in, count, waitEnds, [&](Reader& r, std::vector<std::uint32_t>* keep) {
      std::uint32_t step = 0;
      if (!r.varint(step)) return std::string("cut short in its waits");
      if (keep == nullptr) {
        at += step;
        if (step == 0 || at < 2 || at > passes + 1) return std::string("bad wait");
      } else {
        keep->push_back((keep->empty() ? 0 : keep->back()) + step);
      }
      return std::string();
    });
    if (!why.empty()) return refuse(why);
    demo.runs = withWaitEnds(demo.runs, waitEnds);
  }

  if (!readCount(in, MIN_CHECKPOINT_BYTES, passes, count)) return refuse("bad count of hashes");
  std::uint64_t at = 0;
  why = readRecords(in, count, demo.checkpoints, [&](Reader& r, std::vector<DemoCheckpoint>* keep) {
    std::uint32_t step = 0;
    std::uint64_t hash = 0;
    if (!r.varint(step) || !r.fixed(hash, 8)) return std::string("cut short in its hashes");
    if (keep == nullptr) {
      at += step;
      if (step == 0 || at > passes) return std::string("bad hash checkpoint");
    } else {
      keep->push_back({(keep->empty() ? 0 : keep->back().pass) + step, hash});
    }
    return std::string();
  });
  if (!why.empty()) return refuse(why);
  if (passes > 0 && (demo.checkpoints.empty() || demo.checkpoints.back().pass != passes)) {
    return refuse("no hash of its last pass");
  }
  if (in.left() != 0) return refuse("bytes after its end");
  return {std::move(demo), {}};
}

}  // namespace

// Allocation that fails (a memory limit far below the file's four times)
// refuses the file like any other reason.
DemoReadResult decodeDemo(std::span<const std::uint8_t> bytes) {
  try {
    return decodeDemoBytes(bytes);
  } catch (const std::bad_alloc&) {
    return refuse(TOO_LARGE_FOR_MEMORY);
  }
}

DemoReadResult readDemoFile(const std::string& path) {
  // Only a regular file is opened, and without waiting, so that a FIFO
  // cannot hold the program up; one too large is refused from its size.
  std::vector<std::uint8_t> bytes;
  std::string why;
  try {
    why = readWholeFile(
        path, DEMO_MAX_FILE_BYTES,
        [](std::uint64_t size) {
          return size > DEMO_MAX_FILE_BYTES
                     ? "larger than any demo (" + std::to_string(size) + " bytes)"
                     : std::string();
        },
        bytes);
  } catch (const std::bad_alloc&) {
    why = TOO_LARGE_FOR_MEMORY;
  }
  if (!why.empty()) return refuse(path + ": " + why);
  DemoReadResult result = decodeDemo(bytes);
  if (!result.demo) result.error = path + ": " + result.error;
  return result;
}

std::string writeDemoFile(const std::string& path, const Demo& demo, Replacing replacing) {
  std::string why;
  try {
    why = writeWholeFile(path, encodeDemo(demo), replacing);
  } catch (const std::bad_alloc&) {
    why = "not enough memory to write it";
  }
  return why.empty() ? std::string() : path + ": " + why;
}

}  // namespace zarnova
