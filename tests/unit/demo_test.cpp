// Demo files: what is written reads back the same; damaged, cut or
// oversized files are refused with a reason and never crash; a game recorded
// pass by pass replays to the same hashes, and a replay that differs names
// the first stretch that differs.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "base/crc32.h"
#include "demo/demo_file.h"
#include "demo/demo_recorder.h"
#include "demo/demo_replay.h"
#include "door/keys.h"
#include "files/file_calls.h"
#include "platform/headless/simulation.h"

namespace zarnova {
namespace {

PassInput keys(std::initializer_list<GameKey> held) {
  PassInput input;
  for (GameKey key : held)
    input.press(key);
  return input;
}

Demo smallDemo() {
  Demo demo;
  demo.seed = 0xFEDCBA9876543210ULL;
  demo.startLevel = 3;
  demo.bonusLetters = "BO";
  for (int i = 0; i < 250; ++i)
    appendInput(demo, i < 5 ? keys({GameKey::ENTER}) : keys({GameKey::SPACE, GameKey::LEFT}));
  demo.checkpoints = {{100, 1}, {200, 0xFFFFFFFFFFFFFFFFULL}, {250, 42}};
  return demo;
}

// Records a scripted game exactly as zarnova-demo records a game in the
// window: each pass's input as the pass was given it.
Demo recordScriptedGame(SimulationOptions options, int passes) {
  Simulation sim(options);
  DemoRecorder recorder(options.seed, options.practice.level, options.practice.bonusLetters);
  while (sim.world().pass < static_cast<std::uint32_t>(passes)) {
    if (!sim.runPass()) break;
    recorder.recordPass(sim.world(), sim.input());
  }
  return recorder.demo();
}

// Replays over the headless platform, as `zarnova-demo verify` does.
DemoVerdict verifyHeadless(const Demo& demo,
                           const std::function<void(const World&)>& afterPass = {}) {
  Simulation replay(demo);
  return verifyDemo(demo, replay.world(), afterPass);
}

std::optional<Demo> rehashHeadless(const Demo& demo, std::string& why) {
  Simulation replay(demo);
  return rehashDemo(demo, replay.world(), why);
}

SimulationOptions sweepingGame(std::uint64_t seed, int level = 0, const char* bonus = "",
                               int until = 3000) {
  SimulationOptions options;
  options.seed = seed;
  options.practice = {static_cast<std::uint8_t>(level), bonus};
  options.holds.push_back({KEY_ENTER, 1, 1});
  options.holds.push_back({KEY_SPACE, 400, until});
  for (int sweep = 410; sweep < until; sweep += 300) {
    options.holds.push_back({KEY_LEFT, sweep, sweep + 90});
    options.holds.push_back({KEY_RIGHT, sweep + 150, sweep + 260});
  }
  return options;
}

TEST(DemoFile, WhatIsWrittenReadsBackTheSame) {
  Demo empty;
  Demo longIdle;
  longIdle.seed = 1;
  for (int i = 0; i < 360000; ++i)
    appendInput(longIdle, PassInput{});  // an hour of title screen
  longIdle.checkpoints = {{360000, 9}};
  Demo longest;  // all the passes a demo may hold
  longest.passes = DEMO_MAX_PASSES;
  longest.runs = {{PassInput{}, DEMO_MAX_PASSES}};
  longest.checkpoints = {{DEMO_MAX_PASSES, 7}};
  for (const Demo& demo : {smallDemo(), empty, longIdle, longest}) {
    const std::vector<std::uint8_t> bytes = encodeDemo(demo);
    const DemoReadResult read = decodeDemo(bytes);
    ASSERT_TRUE(read.demo) << read.error;
    EXPECT_EQ(*read.demo, demo);
  }
  EXPECT_LT(encodeDemo(longIdle).size(), 64u) << "an idle hour is one run";
}

// The bytes of a small demo as docs/demo-format.md lays them out (the
// checksum taken with zlib's crc32): a change to the layout fails here, and
// must come with a new version number and its description.
TEST(DemoFile, BytesAreAsDocumented) {
  Demo demo;
  demo.seed = 0x0102030405060708ULL;
  demo.startLevel = 3;
  demo.bonusLetters = "BO";
  appendInput(demo, keys({GameKey::ENTER, GameKey::ANY_KEY}));
  appendInput(demo, keys({GameKey::ENTER}));
  for (int i = 2; i < 300; ++i)
    appendInput(demo, PassInput{});
  demo.checkpoints = {
      {100, 0x1111111111111111ULL}, {200, 0x2222222222222222ULL}, {300, 0x3333333333333333ULL}};
  const std::vector<std::uint8_t> expected = {
      'Z',  'A',  'R',  'N',  'D',  'E',  'M',  'O',         // magic
      0x02, 0x00,                                            // version 2
      0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01,        // seed
      0x03, 0x02, 'B',  'O',                                 // level 3, two letters
      0x2C, 0x01, 0x00, 0x00,                                // 300 passes
      0x03,                                                  // three runs:
      0x90, 0x10, 0x01,                                      // Enter going down, 1 pass
      0x10, 0x01,                                            // Enter held, 1 pass
      0x00, 0xAA, 0x02,                                      // nothing, 298 passes
      0x03,                                                  // three checkpoints
      0x64, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11,  // at 100
      0x64, 0x22, 0x22, 0x22, 0x22, 0x22, 0x22, 0x22, 0x22,  // at 200
      0x64, 0x33, 0x33, 0x33, 0x33, 0x33, 0x33, 0x33, 0x33,  // at 300
      0xFE, 0xFE, 0xE5, 0x1A};                               // CRC-32
  EXPECT_EQ(encodeDemo(demo), expected);
  const DemoReadResult read = decodeDemo(expected);
  ASSERT_TRUE(read.demo) << read.error;
  EXPECT_EQ(*read.demo, demo);
}

// Version 1 stored where the victory screen's waits ended; it reads as the
// same inputs with ANY_KEY in the pass where a wait ended.
TEST(DemoFile, VersionOneReadsWithItsWaitEndsAsKeysGoingDown) {
  const std::vector<std::uint8_t> versionOne = {
      'Z',  'A',  'R',  'N',  'D',  'E',  'M',  'O',         // magic
      0x01, 0x00,                                            // version 1
      0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01,        // seed
      0x03, 0x02, 'B',  'O',                                 // level 3, two letters
      0x2C, 0x01, 0x00, 0x00,                                // 300 passes
      0x02, 0x10, 0x02, 0x00, 0xAA, 0x02,                    // Enter for 2, nothing for 298
      0x01, 0x96, 0x01,                                      // a wait ending at pass 150
      0x03,                                                  // three checkpoints
      0x64, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11,  // at 100
      0x64, 0x22, 0x22, 0x22, 0x22, 0x22, 0x22, 0x22, 0x22,  // at 200
      0x64, 0x33, 0x33, 0x33, 0x33, 0x33, 0x33, 0x33, 0x33,  // at 300
      0xC1, 0xF6, 0x1B, 0x46};                               // CRC-32
  const DemoReadResult read = decodeDemo(versionOne);
  ASSERT_TRUE(read.demo) << read.error;
  EXPECT_EQ(read.demo->version, 1);
  const std::vector<InputRun> runs = {{keys({GameKey::ENTER}), 2},
                                      {PassInput{}, 147},
                                      {keys({GameKey::ANY_KEY}), 1},
                                      {PassInput{}, 150}};
  EXPECT_EQ(read.demo->runs, runs);
  // Written again, it is version 2, without the wait.
  const DemoReadResult again = decodeDemo(encodeDemo(*read.demo));
  ASSERT_TRUE(again.demo) << again.error;
  EXPECT_EQ(again.demo->version, DEMO_VERSION);
  EXPECT_EQ(again.demo->runs, runs);
}

// Version-1 demos of a boss fight won, made by the game before the victory
// screen's wait became passes: one ends on the victory screen's own pass,
// whose hash is taken there; in the other the wait ends in a later pass.
TEST(DemoFile, VersionOneVictoriesStillVerify) {
  for (const char* name : {"victory-last-pass.zdm", "victory-waited.zdm"}) {
    SCOPED_TRACE(name);
    const DemoReadResult read =
        readDemoFile(std::string(ZARNOVA_SOURCE_DIR) + "/tests/fixtures/demo-v1/" + name);
    ASSERT_TRUE(read.demo) << read.error;
    ASSERT_EQ(read.demo->version, 1);
    Simulation replay(*read.demo);
    const DemoVerdict verdict = verifyDemo(*read.demo, replay.world());
    EXPECT_TRUE(verdict.matches) << describe(verdict);
  }
}

TEST(DemoFile, RunsJoinEqualInputs) {
  const Demo demo = smallDemo();
  ASSERT_EQ(demo.runs.size(), 2u);
  EXPECT_EQ(demo.runs[0].length, 5u);
  EXPECT_EQ(demo.runs[1].length, 245u);
  EXPECT_EQ(demo.passes, 250u);
}

TEST(DemoFile, EveryCutIsRefused) {
  const std::vector<std::uint8_t> bytes = encodeDemo(smallDemo());
  for (std::size_t size = 0; size < bytes.size(); ++size) {
    const DemoReadResult read = decodeDemo(std::span(bytes).first(size));
    EXPECT_FALSE(read.demo) << "cut at " << size;
    EXPECT_FALSE(read.error.empty());
  }
}

TEST(DemoFile, EveryFlippedBitIsRefused) {
  const std::vector<std::uint8_t> bytes = encodeDemo(smallDemo());
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    for (int bit = 0; bit < 8; ++bit) {
      std::vector<std::uint8_t> damaged = bytes;
      damaged[at] ^= static_cast<std::uint8_t>(1 << bit);
      EXPECT_FALSE(decodeDemo(damaged).demo) << "byte " << at << " bit " << bit;
    }
  }
}

// Builds a file whose fields are wrong but whose checksum is right, so that
// each field's own check is what refuses it.
std::vector<std::uint8_t> withFixedChecksum(std::vector<std::uint8_t> body) {
  const std::uint32_t crc = crc32Of(body);
  for (int i = 0; i < 4; ++i)
    body.push_back(static_cast<std::uint8_t>(crc >> (8 * i)));
  return body;
}

TEST(DemoFile, FieldsThatMakeNoSenseAreRefused) {
  auto bodyOf = [](const Demo& demo) {
    std::vector<std::uint8_t> bytes = encodeDemo(demo);
    bytes.erase(bytes.end() - 4, bytes.end());  // the checksum
    return bytes;
  };
  struct Case {
    const char* what;
    std::vector<std::uint8_t> body;
    const char* reason;
  };
  Demo badLevel = smallDemo();
  badLevel.startLevel = 7;
  Demo badLetters = smallDemo();
  badLetters.bonusLetters = "OB";
  Demo lettersWithoutLevel = smallDemo();
  lettersWithoutLevel.startLevel = 0;
  Demo shortInputs = smallDemo();
  shortInputs.passes = 251;
  Demo noLastHash = smallDemo();
  noLastHash.checkpoints.pop_back();
  Demo hashPastEnd = smallDemo();
  hashPastEnd.checkpoints.back().pass = 251;
  Demo unknownKey = smallDemo();
  unknownKey.runs.back().input.held = PassInput::ALL_KEYS + 1;
  std::vector<std::uint8_t> hugeCount = bodyOf(smallDemo());
  // The run count sits right after the 4-byte pass count behind the letters.
  const std::size_t runCountAt = 8 + 2 + 8 + 1 + 1 + 2 + 4;
  hugeCount[runCountAt] = 0xFF;
  hugeCount.insert(hugeCount.begin() + static_cast<long>(runCountAt) + 1, {0xFF, 0xFF, 0x0F});
  std::vector<std::uint8_t> wrongVersion = bodyOf(smallDemo());
  wrongVersion[8] = 3;
  std::vector<std::uint8_t> trailing = bodyOf(smallDemo());
  trailing.push_back(0);
  // The last hash cut by two bytes, and the checksum right for what is left:
  // the hash must not be read out of the checksum. (Steps of 200 passes take
  // two bytes, so the count of hashes still fits the bytes left.)
  Demo longSteps = smallDemo();
  for (int i = 0; i < 200; ++i)
    appendInput(longSteps, PassInput{});
  longSteps.checkpoints = {{200, 1}, {400, 2}, {450, 3}};
  std::vector<std::uint8_t> lastHashCut = bodyOf(longSteps);
  lastHashCut.erase(lastHashCut.end() - 2, lastHashCut.end());

  const Case cases[] = {
      {"level 7", bodyOf(badLevel), "start level"},
      {"letters out of order", bodyOf(badLetters), "bad letters"},
      {"letters without a practice start", bodyOf(lettersWithoutLevel), "bad letters"},
      {"inputs shorter than the passes", bodyOf(shortInputs), "do not cover"},
      {"no hash of the last pass", bodyOf(noLastHash), "last pass"},
      {"a hash after the last pass", bodyOf(hashPastEnd), "checkpoint"},
      {"a key the format does not know", bodyOf(unknownKey), "bad input run"},
      {"a count the file cannot hold", hugeCount, "count"},
      {"another version", wrongVersion, "version 3"},
      {"bytes after the end", trailing, "after its end"},
      {"the last hash cut short", lastHashCut, "cut short in its hashes"},
  };
  for (const Case& c : cases) {
    const DemoReadResult read = decodeDemo(withFixedChecksum(c.body));
    EXPECT_FALSE(read.demo) << c.what;
    EXPECT_NE(read.error.find(c.reason), std::string::npos) << c.what << ": " << read.error;
  }
}

TEST(DemoFile, ReadingRefusesWhatIsNotARegularFileOfSaneSize) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("zarnova-demo-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::string fifo = (dir / "fifo.zdm").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string huge = (dir / "huge.zdm").string();
  std::ofstream(huge).close();
  std::filesystem::resize_file(huge, DEMO_MAX_FILE_BYTES + 1);
  const std::string good = (dir / "good.zdm").string();
  ASSERT_EQ(writeDemoFile(good, smallDemo()), "");

  struct Case {
    std::string path;
    const char* reason;
  };
  const Case cases[] = {{fifo, "not a regular file"},
                        {dir.string(), "not a regular file"},
                        {huge, "larger than any demo"},
                        {(dir / "missing.zdm").string(), "No such file"}};
  for (const Case& c : cases) {
    const DemoReadResult read = readDemoFile(c.path);
    EXPECT_FALSE(read.demo) << c.path;
    EXPECT_EQ(read.error.rfind(c.path + ": ", 0), 0u) << read.error;
    EXPECT_NE(read.error.find(c.reason), std::string::npos) << read.error;
  }
  const DemoReadResult read = readDemoFile(good);
  ASSERT_TRUE(read.demo) << read.error;
  EXPECT_EQ(*read.demo, smallDemo());
  std::filesystem::remove_all(dir);
}

// Files that once made the replay run for ever or for weeks, or made the
// reader keep more than a demo can hold (see tests/fixtures/hostile-demos).
TEST(DemoFile, HostileFilesAreRefused) {
  struct Case {
    const char* file;
    const char* reason;
  };
  const std::string tooLong =
      "more than the " + std::to_string(DEMO_MAX_PASSES) + " a demo may hold";
  const Case cases[] = {{"esc-after-wrap.zdm", tooLong.c_str()},
                        {"idle-for-weeks.zdm", tooLong.c_str()},
                        {"wait-end-at-2-32.zdm", tooLong.c_str()},
                        {"one-pass-too-many.zdm", tooLong.c_str()},
                        {"more-hashes-than-passes.zdm", "bad count of hashes"}};
  for (const Case& c : cases) {
    const std::string path =
        std::string(ZARNOVA_SOURCE_DIR) + "/tests/fixtures/hostile-demos/" + c.file;
    const DemoReadResult read = readDemoFile(path);
    EXPECT_FALSE(read.demo) << c.file;
    EXPECT_EQ(read.error.find('\n'), std::string::npos) << read.error;
    EXPECT_NE(read.error.find(c.reason), std::string::npos) << c.file << ": " << read.error;
  }
}

// A folder of its own for a test's files, gone with it.
struct ScratchFolder {
  explicit ScratchFolder(const std::string& test)
      : path(std::filesystem::temp_directory_path() /
             ("zarnova-" + test + "-" + std::to_string(getpid()))) {
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  ~ScratchFolder() { std::filesystem::remove_all(path); }
  std::string operator/(const char* name) const { return (path / name).string(); }
  // The names in the folder, sorted.
  std::vector<std::string> names() const {
    std::vector<std::string> all;
    for (const auto& entry : std::filesystem::directory_iterator(path))
      all.push_back(entry.path().filename().string());
    std::sort(all.begin(), all.end());
    return all;
  }
  std::filesystem::path path;
};

std::string contentsOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Writing a demo goes through a fresh temporary file that no name planted
// beforehand can redirect, and replaces nothing but a regular file, and that
// only when allowed; the temporary file never stays behind.
TEST(DemoFile, WritingReplacesOnlyARegularFileAndOnlyWhenAllowed) {
  ScratchFolder folder("demo-writing");
  std::ofstream(folder / "victim") << "precious";
  std::ofstream(folder / "old.zdm") << "an older game";
  std::filesystem::create_symlink(folder / "victim", folder / "link.zdm");
  std::filesystem::create_symlink(folder / "nowhere", folder / "dangling.zdm");
  std::filesystem::create_directory(folder / "folder.zdm");
  ASSERT_EQ(mkfifo((folder / "fifo.zdm").c_str(), 0600), 0);
  // The temporary names writers used to take, planted as links to the victim.
  std::filesystem::create_symlink(folder / "victim", folder / "new.zdm.part");
  std::filesystem::create_symlink(folder / "victim", folder / "old.zdm.part");
  const std::vector<std::string> before = folder.names();

  struct Case {
    const char* name;
    Replacing replacing;
    const char* refusal;  // nullptr: written
  };
  const Case cases[] = {
      {"new.zdm", Replacing::NEVER, nullptr},
      {"old.zdm", Replacing::NEVER, ALREADY_THERE},
      {"old.zdm", Replacing::A_REGULAR_FILE, nullptr},
      {"link.zdm", Replacing::A_REGULAR_FILE, "it is a symbolic link, not a regular file"},
      {"dangling.zdm", Replacing::NEVER, "it is a symbolic link, not a regular file"},
      {"folder.zdm", Replacing::A_REGULAR_FILE, "it is a folder, not a regular file"},
      {"fifo.zdm", Replacing::A_REGULAR_FILE, "it is a FIFO (named pipe), not a regular file"},
      {"missing/x.zdm", Replacing::NEVER, "No such file or directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder / c.name;
    const std::string error = writeDemoFile(path, smallDemo(), c.replacing);
    if (c.refusal == nullptr) {
      EXPECT_EQ(error, "");
      const DemoReadResult read = readDemoFile(path);
      ASSERT_TRUE(read.demo) << read.error;
      EXPECT_EQ(*read.demo, smallDemo());
      struct stat written {};
      ASSERT_EQ(::lstat(path.c_str(), &written), 0);
      EXPECT_TRUE(S_ISREG(written.st_mode));
      const mode_t mask = ::umask(0);
      ::umask(mask);
      EXPECT_EQ(written.st_mode & 0777, 0666 & ~mask);
    } else {
      EXPECT_EQ(error, path + ": " + c.refusal);
    }
    EXPECT_EQ(contentsOf(folder / "victim"), "precious");
  }
  EXPECT_TRUE(std::filesystem::is_symlink(folder / "link.zdm"));
  EXPECT_TRUE(std::filesystem::is_fifo(folder / "fifo.zdm"));
  // Nothing but the new demo came, nothing went: no temporary file is left.
  std::vector<std::string> after = folder.names();
  std::vector<std::string> expected = before;
  expected.push_back("new.zdm");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(after, expected);
}

TEST(DemoFile, AWriteThatFailsSaysWhyInOneLine) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full to fail writes on";
  // A device under the name is never written to, even where writes fail.
  const std::string error = writeDemoFile("/dev/full", smallDemo());
  EXPECT_EQ(error, "/dev/full: it is a character device, not a regular file");
  // What a full disk does to the writes of a temporary file.
  const int fd = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  const std::vector<std::uint8_t> bytes = encodeDemo(smallDemo());
  EXPECT_EQ(writeSyncClose(fd, bytes.data(), bytes.size()), std::strerror(ENOSPC));
}

TEST(DemoInput, GivesEachPassItsKeys) {
  const DemoInput input(smallDemo());
  EXPECT_EQ(input.inputAt(0), PassInput{});
  EXPECT_EQ(input.inputAt(1), keys({GameKey::ENTER}));
  EXPECT_EQ(input.inputAt(5), keys({GameKey::ENTER}));
  EXPECT_EQ(input.inputAt(6), keys({GameKey::SPACE, GameKey::LEFT}));
  EXPECT_EQ(input.inputAt(250), keys({GameKey::SPACE, GameKey::LEFT}));
  EXPECT_EQ(input.inputAt(251), PassInput{});
}

TEST(DemoReplay, ARecordedGameReplaysToItsHashes) {
  struct Case {
    const char* what;
    SimulationOptions options;
    int passes;
  };
  SimulationOptions boss = sweepingGame(13, 6, "BONUS", 4500);
  // After the victory screen: a key to end its wait, then a new game.
  boss.holds.push_back({KEY_Q, 4600, 4600});
  boss.holds.push_back({KEY_ENTER, 4700, 4700});
  const Case cases[] = {{"a level-1 game", sweepingGame(11), 3000},
                        {"a practice start at level 3", sweepingGame(12, 3, "BO"), 3000},
                        {"the boss beaten, a wait and a new game", boss, 5200}};
  for (const Case& c : cases) {
    const Demo demo = recordScriptedGame(c.options, c.passes);
    ASSERT_EQ(demo.passes, static_cast<std::uint32_t>(c.passes)) << c.what;
    const DemoReadResult read = decodeDemo(encodeDemo(demo));
    ASSERT_TRUE(read.demo) << read.error;
    bool waited = false;
    const DemoVerdict verdict = verifyHeadless(
        *read.demo, [&](const World& w) { waited |= w.gameState == STATE_VICTORY_WAIT; });
    EXPECT_TRUE(verdict.matches) << c.what << ": " << describe(verdict);
    EXPECT_EQ(verdict.passes, demo.passes);
    EXPECT_EQ(verdict.finalHash, demo.checkpoints.back().hash);
    if (c.options.practice.level == 6) {
      EXPECT_TRUE(waited) << "the boss game must be won";
    }
  }
}

// The victory screen waits pass by pass until a key goes down; the demo holds
// those passes like any other, and the title comes in the pass of the press.
TEST(DemoReplay, TheVictoryScreensWaitReplaysPassByPass) {
  // The boss falls at pass 4149; the last sweep's Right is held from 4160.
  SimulationOptions boss = sweepingGame(13, 6, "BONUS", 4149);
  boss.holds.push_back({KEY_Q, 4300, 4300});
  boss.holds.push_back({KEY_ENTER, 4400, 4400});
  const Demo demo = recordScriptedGame(boss, 4600);
  const DemoReadResult read = decodeDemo(encodeDemo(demo));
  ASSERT_TRUE(read.demo) << read.error;
  std::vector<std::uint8_t> states(4601);
  const DemoVerdict verdict =
      verifyHeadless(*read.demo, [&](const World& w) { states[w.pass] = w.gameState; });
  EXPECT_TRUE(verdict.matches) << describe(verdict);
  EXPECT_EQ(verdict.passes, demo.passes);
  EXPECT_EQ(states[4159], STATE_VICTORY_WAIT);
  EXPECT_EQ(states[4160], STATE_TITLE);
}

TEST(DemoReplay, AChangedInputIsCaughtInItsStretch) {
  const Demo demo = recordScriptedGame(sweepingGame(11), 3000);
  // The player taps Left for one pass more, away from the right wall where
  // the sweeps leave the cannon: the game differs from then on.
  Demo changed = demo;
  changed.runs.clear();
  changed.passes = 0;
  const DemoInput original(demo);
  for (std::uint32_t pass = 1; pass <= demo.passes; ++pass) {
    PassInput input = original.inputAt(pass);
    if (pass == 1290) input.press(GameKey::LEFT);
    appendInput(changed, input);
  }
  const DemoVerdict verdict = verifyHeadless(changed);
  EXPECT_FALSE(verdict.matches);
  EXPECT_EQ(verdict.stretchFrom, 1201u);
  EXPECT_EQ(verdict.stretchTo, 1300u);
  EXPECT_NE(describe(verdict).find("stretch 1201-1300 differs"), std::string::npos)
      << describe(verdict);

  std::string why;
  const std::optional<Demo> rehashed = rehashHeadless(changed, why);
  ASSERT_TRUE(rehashed) << why;
  EXPECT_TRUE(verifyHeadless(*rehashed).matches);
  EXPECT_EQ(rehashed->checkpoints.size(), demo.checkpoints.size());
}

TEST(DemoReplay, AGameThatEndsTooSoonIsADifference) {
  Demo demo = recordScriptedGame(sweepingGame(11), 300);
  // Esc on the title at pass 1 ends the program at once: the replay cannot
  // reach the demo's 300 passes.
  demo.runs.front() = {keys({GameKey::ESC}), demo.runs.front().length};
  const DemoVerdict verdict = verifyHeadless(demo);
  EXPECT_FALSE(verdict.matches);
  EXPECT_NE(verdict.why.find("the game ended at pass 1"), std::string::npos) << verdict.why;
}

}  // namespace
}  // namespace zarnova
