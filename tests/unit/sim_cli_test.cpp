// The zarnova-sim command as its users call it: the dump's shape, the key
// script, screenshots, the wait for a key on the victory screen, the level
// aid, and refusing bad arguments.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "base/crc32.h"
#include "demo/demo_file.h"
#include "png_reading.h"
#include "png_writer.h"
#include "state/sprite_id.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path SIM = fs::path(ZARNOVA_BINARY_DIR) / "zarnova-sim";
const fs::path DEMO_TOOL = fs::path(ZARNOVA_BINARY_DIR) / "zarnova-demo";
const fs::path SOAK = fs::path(ZARNOVA_BINARY_DIR) / "zarnova-soak";

struct SimRun {
  int exitCode;
  std::vector<json> passes;
};

// Runs the simulator from the build folder (which holds the assets).
SimRun runSim(const std::string& arguments) {
  // One file per test: CTest runs the tests side by side.
  const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
  const fs::path dump = fs::temp_directory_path() /
                        ("zarnova-sim-" + test + "-" + std::to_string(getpid()) + ".jsonl");
  fs::remove(dump);
  const std::string command = "cd '" + std::string(ZARNOVA_BINARY_DIR) + "' && '" + SIM.string() +
                              "' " + arguments + " --dump '" + dump.string() + "' 2>/dev/null";
  const int status = std::system(command.c_str());
  SimRun run{WEXITSTATUS(status), {}};
  std::ifstream in(dump);
  for (std::string line; std::getline(in, line);)
    run.passes.push_back(json::parse(line));
  return run;
}

TEST(SimCli, DumpsEveryPassWithTheWholeWorld) {
  const SimRun run = runSim("--seed 4 --passes 450 --hold enter:2 --hold space:420-450");
  ASSERT_EQ(run.exitCode, 0);
  ASSERT_EQ(run.passes.size(), 450u);
  const json& last = run.passes.back();
  for (const char* key : {"pass",           "gameState",    "english",      "sfxVolume",
                          "lives",          "level",        "bonusLetters", "playerFrame",
                          "countdownStep",  "respawnDelay", "player",       "playerShots",
                          "alienBombs",     "aliens",       "impacts",      "explosions",
                          "saucer",         "capsule",      "boss",         "brickCount",
                          "bricksStanding", "fallingStars", "crossStars",   "titleDots",
                          "sounds",         "input",        "spentKeys",    "random",
                          "shieldSlots",    "shieldBricks", "hash"}) {
    EXPECT_TRUE(last.contains(key)) << key;
  }
  EXPECT_EQ(run.passes[0]["pass"], 1);
  EXPECT_EQ(run.passes[0]["gameState"], 3);
  EXPECT_EQ(run.passes[1]["gameState"], 1);
  EXPECT_EQ(run.passes[1]["sounds"], json::array({"SND_PLAYER_ENTER"}));
  EXPECT_EQ(run.passes[405]["gameState"], 2);  // pass 406: 404 countdown frames after pass 2
  EXPECT_EQ(run.passes[404]["gameState"], 1);
  EXPECT_EQ(last["aliens"].size(), 8u);
  EXPECT_EQ(last["aliens"][0]["spriteA"], zarnova::SPR_ALIEN1_A);
  EXPECT_EQ(last["aliens"][0]["hitPoints"], 1);
  EXPECT_EQ(last["brickCount"], 4008);
  EXPECT_EQ(run.passes[419]["sounds"][0], "SND_PLAYER_FIRE");  // pass 420
  EXPECT_EQ(run.passes[419]["playerShots"][0]["y"], 419);
}

TEST(SimCli, StopsAfterThePassThatQuits) {
  const SimRun run = runSim("--seed 1 --passes 100 --hold esc:10");
  EXPECT_EQ(run.exitCode, 0);
  ASSERT_EQ(run.passes.size(), 10u);
  EXPECT_EQ(run.passes.back()["gameState"], 0);
}

// Fire held from play through the boss's death into the victory screen
// (pass 1769) is a key held since before the screen: only a fresh press ends
// the wait, a later hold of another key or fire let go and pressed again.
// Every pass of the wait is run and dumped; the press brings the title.
TEST(SimCli, TheVictoryScreenWaitsForAPressMadeAfterIt) {
  struct Case {
    const char* holds;
    int titleAt;
  };
  for (const Case& c : {Case{"--hold space:406-2000 --hold q:2500-2501", 2500},
                        Case{"--hold space:406-2000 --hold space:2200-2201", 2200},
                        Case{"--hold space:406-1900 --hold space:1901-2300 --hold q:2400", 2400}}) {
    SCOPED_TRACE(c.holds);
    const SimRun run =
        runSim(std::string("--seed 5 --passes 2600 --level 6 --hold enter:1 ") + c.holds);
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.passes.size(), 2600u) << "every pass is run";
    EXPECT_EQ(run.passes[1767]["gameState"], 4) << "the victory screen comes in pass 1769";
    for (int pass = 1769; pass < c.titleAt; ++pass)
      ASSERT_EQ(run.passes[static_cast<std::size_t>(pass - 1)]["gameState"], 5) << pass;
    EXPECT_EQ(run.passes[static_cast<std::size_t>(c.titleAt - 1)]["gameState"], 3);
  }
}

TEST(SimCli, WritesScreenshotsAsBitmaps) {
  const fs::path shot = fs::temp_directory_path() / "zarnova-sim-shot.bmp";
  fs::remove(shot);
  const SimRun run =
      runSim("--seed 2 --passes 30 --hold enter:2 --shot 20:'" + shot.string() + "'");
  ASSERT_EQ(run.exitCode, 0);
  ASSERT_TRUE(fs::exists(shot));
  EXPECT_EQ(fs::file_size(shot), 54u + 640u * 480u * 3u);
}

// A .png screenshot shows, pixel for pixel, what the .bmp of the same pass
// shows, in a fraction of its size; a build without libpng refuses it before
// the run and writes neither.
TEST(SimCli, WritesScreenshotsAsPngsWhenTheNameAsksForOne) {
  const fs::path folder = fs::temp_directory_path() / "zarnova-sim-png-shot";
  fs::remove_all(folder);
  fs::create_directories(folder);
  const fs::path bmp = folder / "shot.bmp";
  const fs::path png = folder / "shot.PNG";
  const SimRun run = runSim("--seed 2 --passes 30 --hold enter:2 --shot 20:'" + bmp.string() +
                            "' --shot 20:'" + png.string() + "'");
  if (!zarnova::canWritePng()) {
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_FALSE(fs::exists(bmp));
    EXPECT_FALSE(fs::exists(png));
    return;
  }
  ASSERT_EQ(run.exitCode, 0);
#ifdef ZARNOVA_HAVE_PNG
  const std::vector<std::uint8_t> bmpBytes = zarnova::readFileBytes(bmp);
  const std::vector<std::uint8_t> pngBytes = zarnova::readFileBytes(png);
  const auto read = zarnova::readPng(pngBytes);
  ASSERT_TRUE(read.has_value());
  ASSERT_EQ(read->width, 640u);
  ASSERT_EQ(read->height, 480u);
  ASSERT_EQ(bmpBytes.size(), 54u + 640u * 480u * 3u);
  // The bitmap's rows run bottom-up, each pixel blue, green, red.
  std::vector<zarnova::Color> fromBmp;
  for (std::size_t y = 0; y < 480; ++y) {
    const std::uint8_t* row = &bmpBytes[54 + (479 - y) * 640 * 3];
    for (std::size_t x = 0; x < 640; ++x) {
      fromBmp.push_back(0xFF000000u | zarnova::Color{row[3 * x + 2]} << 16 |
                        zarnova::Color{row[3 * x + 1]} << 8 | row[3 * x]);
    }
  }
  EXPECT_EQ(read->pixels, fromBmp);
  EXPECT_LT(pngBytes.size() * 10, bmpBytes.size());
#endif
  fs::remove_all(folder);
}

TEST(SimCli, TheLevelAidStartsTheBossBehindShieldsOnlyWithBonus) {
  struct Case {
    const char* bonus;
    int bricks;
  };
  for (const Case& c : {Case{"BONUS", 4008}, Case{"BNUS", 0}}) {
    const SimRun run =
        runSim(std::string("--seed 3 --passes 3 --level 6 --hold enter:1 --bonus ") + c.bonus);
    ASSERT_EQ(run.passes.size(), 3u);
    EXPECT_EQ(run.passes[0]["level"], 6);
    EXPECT_EQ(run.passes[0]["boss"]["alive"], 1);
    EXPECT_EQ(run.passes[0]["aliens"].size(), 0u);
    EXPECT_EQ(run.passes[0]["bricksStanding"], c.bricks);
    EXPECT_EQ(run.passes[0]["bonusLetters"], c.bonus);
  }
}

struct SimCommand {
  int exitCode;
  std::string errors;  // standard error
  std::string output;  // standard output
};

std::string contentsOf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs a tool from a scratch folder of the test's own (which holds foell.bmp
// and whatever files the arguments name), with the arguments as a shell reads
// them, under `env` with the given changes to the environment.
SimCommand runToolCommand(const fs::path& program, const std::string& arguments,
                          const std::string& environment = "") {
  const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
  const fs::path folder =
      fs::temp_directory_path() / ("zarnova-sim-" + test + "-" + std::to_string(getpid()));
  const fs::path errors = folder / "errors.txt";
  const fs::path output = folder / "output.txt";
  const std::string command = "cd '" + folder.string() + "' && env " + environment + " '" +
                              program.string() + "' " + arguments + " >'" + output.string() +
                              "' 2>'" + errors.string() + "'";
  const int status = std::system(command.c_str());
  const SimCommand run{WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status),
                       contentsOf(errors), contentsOf(output)};
  fs::remove(errors);
  fs::remove(output);
  return run;
}

SimCommand runSimCommand(const std::string& arguments) {
  return runToolCommand(SIM, arguments);
}

struct CommandCase {
  const char* arguments;
  int exitCode;  // 0: runs, 1: a write failed, 2: refused
};

// Ending in --passes 5 unless they say otherwise. A refusal is one short
// line: it names what was wrong, not a parser's internals.
const CommandCase COMMAND_CASES[] = {
    {"--seed -1", 2},
    {"--seed 18446744073709551616", 2},
    {"--seed 99999999999999999999999", 2},
    {"--seed ''", 2},
    {"--seed ' 7'", 2},
    {"--seed +7", 2},
    {"--seed 0x10", 2},
    {"--seed 18446744073709551615", 0},
    {"--seed 0", 0},
    {"--seed 1 --shot 6:late.bmp", 2},
    {"--seed 1 --shot 5:last.bmp", 0},
    {"--seed 1 --dump /dev/full", 1},
    {"--seed 1 --shot 3:/dev/full", 1},
    {"--seed 1 --dump nowhere/x.jsonl", 2},
    {"--seed 1 --dump fifo", 2},  // a FIFO that nothing reads: refused, never waited on
    {"--seed 1 --shot 3:fifo", 1},
    {"--seed 1 --dump /dev/null", 0},
    {"--seed 1 --dump ''", 2},
    {"--seed 1 --dump one.out --shot 5:one.out", 2},
    {"--seed 1 --dump one.out --shot 5:./one.out", 2},
    {"--seed 1 --shot 4:two.bmp --shot 5:two.bmp", 2},
    {"--seed 1 --shot 5:two.bmp --shot 5:../$(basename \"$PWD\")/two.bmp", 2},
    {"--seed 1 --dump old.jsonl --shot 5:link-to-old", 2},
    {"--seed 1 --dump a.jsonl --shot 5:b.bmp --shot 4:c.bmp", 0},
    {"--seed 1 --level 2 --bonus XYZ", 2},
    {"--seed 1 --level 2 --bonus OB", 2},
    {"--seed 1 --level 2 --bonus BB", 2},
    {"--seed 1 --level 2 --bonus b", 2},
    {"--seed 1 --level 6 --hold enter:1 --bonus \"$(printf '\\377\\376')\" --dump x.jsonl", 2},
    {"--seed 1 --level 6 --hold enter:1 --bonus \"$(printf 'B\\303\\251')\" --dump x.jsonl", 2},
    {"--seed 1 --bonus B", 2},
    {"--seed 1 --level 2 --bonus ''", 0},
    {"--seed 1 --level 6 --hold enter:1 --bonus BOUS", 0},
    {"--seed 1 --hold \"$(printf 'esc\\n:3')\"", 2},
    {"--seed 1 --level 0", 2},
    {"--seed 1 --level 7", 2},
    {"--seed 1 --level 2.5", 2},
    {"--seed 1 --level ''", 2},
    {"--seed 1 --passes -1", 2},
    {"--seed 1 --passes 99999999999", 2},
    {"--seed 1 --passes 2147483648", 2},  // past what the key script counts
    {"--seed 1 --passes 1e2", 2},
    {"--seed 1 --passes +5", 2},
    {"--seed 1 --passes 0", 0},
    {"--seed 1 --hold left:1-99999999999", 2},
    {"--seed 1 --frobnicate", 2},
    {"--passes 5", 2},
    {"--seed 1 --hold jump:3", 2},
    {"--seed 1 --hold left:5-2", 2},
    {"--seed 1 --hold 'enter: 2'", 2},  // --hold reads its passes as --passes does
    {"--seed 1 --hold enter:+2", 2},
    {"--seed 1 --hold 'left:2- 5'", 2},
    {"--seed 1 --hold left:2-+5", 2},
    {"--seed 1 --hold left:0x2", 2},
    {"--seed 1 --hold left:2-5", 0},
    {"--seed 1 --hold left:5-5", 0},
    {"--seed 1 --shot x:y.bmp", 2},
    {"--seed 1 --shot 0:zero.bmp", 2},
};

TEST(SimCli, RefusesNonsenseInOneLineAndNeverAborts) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full to fail writes on";
  const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
  const fs::path folder =
      fs::temp_directory_path() / ("zarnova-sim-" + test + "-" + std::to_string(getpid()));
  for (const CommandCase& c : COMMAND_CASES) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    fs::copy_file(fs::path(ZARNOVA_BINARY_DIR) / "foell.bmp", folder / "foell.bmp");
    std::ofstream(folder / "old.jsonl") << "from an earlier run\n";
    fs::create_symlink("old.jsonl", folder / "link-to-old");
    ASSERT_EQ(mkfifo((folder / "fifo").c_str(), 0600), 0);
    std::string arguments = c.arguments;
    if (arguments.find("--passes") == std::string::npos) arguments += " --passes 5";
    SCOPED_TRACE(arguments);
    const SimCommand run = runSimCommand(arguments);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.errors;
    if (c.exitCode == 0) {
      EXPECT_EQ(run.errors, "");
    } else {
      EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
      EXPECT_EQ(run.errors.rfind("zarnova-sim: ", 0), 0u) << run.errors;
      EXPECT_LT(run.errors.size(), arguments.size() + 80) << run.errors;
    }
  }
  fs::remove_all(folder);
}

// zarnova-demo record reads its start options as the simulator does. Run
// without a display: options it takes end in "no window" (1), refused ones in
// one line (2); neither leaves a demo behind.
TEST(DemoToolCli, RefusesBadStartOptionsInOneLineBeforeTheWindow) {
  const CommandCase cases[] = {
      {"record x.zdm --seed -1", 2},
      {"record x.zdm --seed 1e3", 2},
      {"record x.zdm --seed ''", 2},
      {"record x.zdm --seed 18446744073709551616", 2},
      {"record x.zdm --level 2.5", 2},
      {"record x.zdm --level 7", 2},
      {"record x.zdm --level 2 --bonus OB", 2},
      {"record x.zdm --bonus B", 2},
      {"record", 2},
      {"record x.zdm --frobnicate", 2},
      {"record x.zdm --seed 18446744073709551615 --level 6 --bonus BONUS", 1},
      {"play x.zdm", 2},
  };
  const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
  const fs::path folder =
      fs::temp_directory_path() / ("zarnova-sim-" + test + "-" + std::to_string(getpid()));
  for (const CommandCase& c : cases) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string arguments = c.arguments;
    SCOPED_TRACE(arguments);
    const SimCommand run =
        runToolCommand(DEMO_TOOL, arguments, "-u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy");
    EXPECT_EQ(run.exitCode, c.exitCode) << run.errors;
    EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
    EXPECT_EQ(run.errors.rfind("zarnova", 0), 0u) << run.errors;
    EXPECT_LT(run.errors.size(), arguments.size() + 120) << run.errors;
    EXPECT_FALSE(fs::exists(folder / "x.zdm"));
  }
  fs::remove_all(folder);
}

// The environment of a demo tool run without a display: record and play end
// in "no window" (exit status 1) once past everything they check first.
constexpr const char* NO_DISPLAY = "-u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy";

// A scratch folder named for the test, made empty; runToolCommand runs there.
fs::path scratchFolder() {
  const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
  const fs::path folder =
      fs::temp_directory_path() / ("zarnova-sim-" + test + "-" + std::to_string(getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

// The one line of a refusal: the program's name first, short, and nothing
// in it the terminal would take for anything but text.
void expectOneLine(const std::string& text, const char* program, const std::string& mentions) {
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
  EXPECT_EQ(text.rfind(std::string(program) + ": ", 0), 0u) << text;
  EXPECT_LT(text.size(), 160u) << text;
  EXPECT_NE(text.find(mentions), std::string::npos) << text;
  EXPECT_TRUE(std::all_of(text.begin(), text.end() - 1, [](char c) {
    return c >= 0x20 && c < 0x7F;
  })) << text;
}

// record refuses, before the window and in one line, a name that holds a
// file (unless --force), or anything but a regular file (even with --force),
// and leaves it as it was.
TEST(DemoToolCli, RecordLeavesWhatIsUnderItsNameAloneWithoutForce) {
  struct Case {
    const char* arguments;
    int exitCode;
    const char* mentions;  // in the refusal; nullptr: "no window"
  };
  const Case cases[] = {
      {"record old.zdm", 2, "old.zdm: a file is already there; --force replaces it"},
      {"record old.zdm --force", 1, nullptr},
      {"record new.zdm", 1, nullptr},
      {"record link.zdm --force", 2, "link.zdm: it is a symbolic link, not a regular file"},
      {"record fifo.zdm --force", 2, "fifo.zdm: it is a FIFO (named pipe), not a regular file"},
      {"record /dev/null --force", 2, "/dev/null: it is a character device, not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const fs::path folder = scratchFolder();
    std::ofstream(folder / "old.zdm") << "an older game";
    fs::create_symlink("old.zdm", folder / "link.zdm");
    ASSERT_EQ(mkfifo((folder / "fifo.zdm").c_str(), 0600), 0);
    const SimCommand run = runToolCommand(DEMO_TOOL, c.arguments, NO_DISPLAY);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.errors;
    if (c.mentions != nullptr) expectOneLine(run.errors, "zarnova-demo", c.mentions);
    EXPECT_EQ(contentsOf(folder / "old.zdm"), "an older game");
    EXPECT_TRUE(fs::is_symlink(folder / "link.zdm"));
    EXPECT_FALSE(fs::exists(folder / "new.zdm"));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 3);
    fs::remove_all(folder);
  }
}

// Demos that once replayed for ever or for weeks are refused in one line, at
// once (a test that hangs here has found the old fault again).
TEST(DemoToolCli, VerifyRefusesHostileDemosInOneLine) {
  const fs::path fixtures = fs::path(ZARNOVA_SOURCE_DIR) / "tests/fixtures/hostile-demos";
  for (const auto& entry : fs::directory_iterator(fixtures)) {
    if (entry.path().extension() != ".zdm") continue;
    SCOPED_TRACE(entry.path().filename().string());
    const fs::path folder = scratchFolder();
    const SimCommand run = runToolCommand(DEMO_TOOL, "verify '" + entry.path().string() + "'");
    EXPECT_EQ(run.exitCode, 2);
    expectOneLine(run.errors, "zarnova-demo", entry.path().filename().string() + ": ");
    fs::remove_all(folder);
  }
}

// A path with a line break or a byte of another encoding is shown escaped in
// every message, on standard output as on standard error.
TEST(DemoToolCli, PathsAreShownEscaped) {
  const fs::path folder = scratchFolder();
  const std::string odd = "game\nover\xFF.zdm";
  fs::copy_file(fs::path(ZARNOVA_SOURCE_DIR) / "tests/golden/quit.zdm", folder / odd);
  const std::string typed = "\"$(printf 'game\\nover\\377.zdm')\"";
  const std::string escaped = "game\\x0Aover\\xFF.zdm";

  SimCommand run = runToolCommand(DEMO_TOOL, "verify " + typed);
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(run.output.rfind(escaped + ": every hash matches: ", 0), 0u) << run.output;
  EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;

  run = runToolCommand(DEMO_TOOL, "record " + typed, NO_DISPLAY);
  EXPECT_EQ(run.exitCode, 2);
  expectOneLine(run.errors, "zarnova-demo", escaped + ": a file is already there");

  fs::remove(folder / odd);
  run = runToolCommand(DEMO_TOOL, "verify " + typed);
  EXPECT_EQ(run.exitCode, 2);
  expectOneLine(run.errors, "zarnova-demo", escaped + ": No such file or directory");
  fs::remove_all(folder);
}

// play's pace: a factor from 0.25 to 8 in plain decimals, refused in one line
// before the window; one it takes ends in "no window".
TEST(DemoToolCli, PlayReadsItsSpeedStrictly) {
  const CommandCase cases[] = {
      {"--speed 0.25", 1}, {"--speed 8", 1},   {"--speed 1.5", 1},  {"--speed 0.2", 2},
      {"--speed 8.5", 2},  {"--speed 1e0", 2}, {"--speed .5", 2},   {"--speed 1.", 2},
      {"--speed ''", 2},   {"--speed 0x1", 2}, {"--speed ' 1'", 2}, {"--speed nan", 2},
  };
  const std::string demo = (fs::path(ZARNOVA_SOURCE_DIR) / "tests/golden/quit.zdm").string();
  for (const CommandCase& c : cases) {
    SCOPED_TRACE(c.arguments);
    const fs::path folder = scratchFolder();
    const SimCommand run =
        runToolCommand(DEMO_TOOL, "play '" + demo + "' " + c.arguments, NO_DISPLAY);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.errors;
    if (c.exitCode == 2) expectOneLine(run.errors, "zarnova-demo", "--speed");
    fs::remove_all(folder);
  }
}

// A demo file of 64 MiB written in `folder` as `name`: a run for every one of
// the 2^23 passes (nothing, then Esc, by turns: the game quits at pass 2),
// and hashes at passes 1, 2, 3... as many as fill the file; with
// `hashOfLastPass` a last one at the demo's last pass makes the file whole,
// without it the reader's last check refuses it.
void writeHugeDemo(const fs::path& folder, const char* name, bool hashOfLastPass) {
  std::vector<std::uint8_t> bytes = {'Z', 'A', 'R', 'N', 'D', 'E', 'M', 'O', 2, 0};
  const auto fixed = [&](std::uint64_t value, int size) {
    for (int i = 0; i < size; ++i)
      bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  };
  const auto varint = [&](std::uint32_t value) {
    for (; value >= 0x80; value >>= 7)
      bytes.push_back(static_cast<std::uint8_t>(value | 0x80));
    bytes.push_back(static_cast<std::uint8_t>(value));
  };
  constexpr std::uint32_t PASSES = zarnova::DEMO_MAX_PASSES;
  fixed(1, 8);  // seed
  fixed(0, 2);  // a normal start
  fixed(PASSES, 4);
  varint(PASSES);
  for (std::uint32_t i = 0; i < PASSES; ++i) {
    bytes.push_back(static_cast<std::uint8_t>(i & 1));
    bytes.push_back(1);
  }
  // The last step, up to the last pass, takes four bytes of varint.
  const std::uint32_t hashes =
      static_cast<std::uint32_t>((zarnova::DEMO_MAX_FILE_BYTES - bytes.size() - 8 - 3) / 9);
  varint(hashes);
  for (std::uint32_t i = 0; i < hashes; ++i) {
    const bool last = hashOfLastPass && i + 1 == hashes;
    varint(last ? PASSES - i : 1);
    fixed(i, 8);
  }
  fixed(zarnova::crc32Of(bytes), 4);
  ASSERT_LE(bytes.size(), zarnova::DEMO_MAX_FILE_BYTES);
  std::ofstream(folder / name, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
}

// Runs the demo tool under a limit of 300 MB of memory in all.
SimCommand runDemoToolUnderMemoryLimit(const std::string& arguments) {
  return runToolCommand("/bin/sh", "-c 'ulimit -v 300000 && exec \"$0\" " + arguments + "' '" +
                                       DEMO_TOOL.string() + "'");
}

// A demo file of 64 MiB whose every record is read, and kept, before the
// last check refuses it: memory grows with what was read (file + 4x at most,
// never what a count claims), so a limit of 300 MB still ends in a one-line
// refusal, not an abort.
TEST(DemoToolCli, AHugeDemoIsRefusedInOneLineUnderAMemoryLimit) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer cannot run under a limit of virtual memory";
#endif
  const fs::path folder = scratchFolder();
  writeHugeDemo(folder, "huge.zdm", false);
  const SimCommand run = runDemoToolUnderMemoryLimit("verify huge.zdm");
  EXPECT_EQ(run.exitCode, 2) << run.errors;
  expectOneLine(run.errors, "zarnova-demo", "huge.zdm: ");
  fs::remove_all(folder);
}

// rehash keeps the demo it reads once, and drops its old hashes before the
// replay: the same 64 MiB, whole this time, is replayed under the same limit
// (the game quits at pass 2, so it must be recorded again) instead of
// running out of memory.
TEST(DemoToolCli, RehashOfAHugeDemoStaysWithinItsMemory) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer cannot run under a limit of virtual memory";
#endif
  const fs::path folder = scratchFolder();
  writeHugeDemo(folder, "huge.zdm", true);
  const SimCommand run = runDemoToolUnderMemoryLimit("rehash huge.zdm");
  EXPECT_EQ(run.exitCode, 1) << run.errors;
  expectOneLine(run.errors, "zarnova-demo",
                "huge.zdm: the game ended at pass 2, before the demo's 8388608; record it again");
  fs::remove_all(folder);
}

// zarnova-soak reads its numbers as the simulator does, refuses in one line,
// and ends: even at the last seed of all.
TEST(SoakCli, ReadsItsNumbersStrictlyAndAlwaysEnds) {
  const CommandCase cases[] = {
      {"--seeds 18446744073709551615 --passes 3", 0},
      {"--seeds 18446744073709551614-18446744073709551615 --passes 2", 0},
      {"--seeds 7 --passes 1", 0},
      {"--passes 18446744073709551616", 2},
      {"--passes 1000000001", 2},
      {"--passes 0", 2},
      {"--passes 1e3", 2},
      {"--passes -5", 2},
      {"--seeds 1-2-3", 2},
      {"--seeds 2-1", 2},
      {"--seeds 1-", 2},
      {"--seeds -1", 2},
      {"--seeds ''", 2},
      {"--seeds 18446744073709551616", 2},
      {"--frobnicate", 2},
  };
  for (const CommandCase& c : cases) {
    SCOPED_TRACE(c.arguments);
    const fs::path folder = scratchFolder();
    const SimCommand run = runToolCommand(SOAK, c.arguments);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.errors;
    if (c.exitCode == 0) {
      EXPECT_EQ(run.errors, "");
      EXPECT_EQ(run.output.rfind("soak: ", 0), 0u) << run.output;
    } else {
      expectOneLine(run.errors, "zarnova-soak", "");
    }
    fs::remove_all(folder);
  }
}

}  // namespace
