// The zarnova-sim command as its users call it: the dump's shape, the key
// script, screenshots, the wait for a key on the victory screen, the level
// aid, and refusing bad arguments.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "png_reading.h"
#include "png_writer.h"
#include "state/sprite_id.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path SIM = fs::path(ZARNOVA_BINARY_DIR) / "zarnova-sim";
const fs::path DEMO_TOOL = fs::path(ZARNOVA_BINARY_DIR) / "zarnova-demo";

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
};

// Runs a tool from a scratch folder of the test's own (which holds foell.bmp
// and whatever files the arguments name), with the arguments as a shell reads
// them, under `env` with the given changes to the environment.
SimCommand runToolCommand(const fs::path& program, const std::string& arguments,
                          const std::string& environment = "") {
  const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
  const fs::path folder =
      fs::temp_directory_path() / ("zarnova-sim-" + test + "-" + std::to_string(getpid()));
  const fs::path errors = folder / "errors.txt";
  const std::string command = "cd '" + folder.string() + "' && env " + environment + " '" +
                              program.string() + "' " + arguments + " >/dev/null 2>'" +
                              errors.string() + "'";
  const int status = std::system(command.c_str());
  std::ifstream in(errors);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), text};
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
    {"--seed 1 --passes 1e2", 2},
    {"--seed 1 --passes +5", 2},
    {"--seed 1 --passes 0", 0},
    {"--seed 1 --hold left:1-99999999999", 2},
    {"--seed 1 --frobnicate", 2},
    {"--passes 5", 2},
    {"--seed 1 --hold jump:3", 2},
    {"--seed 1 --hold left:5-2", 2},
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

}  // namespace
