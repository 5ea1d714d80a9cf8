// The zarnova-sim command as its users call it: the dump's shape, the key
// script, screenshots, the wait for a key on the victory screen, the level
// aid, and refusing bad arguments.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path SIM = fs::path(ZARNOVA_BINARY_DIR) / "zarnova-sim";

struct SimRun {
  int exitCode;
  std::vector<json> passes;
};

// Runs the simulator from the build folder (which holds the assets).
SimRun runSim(const std::string& arguments) {
  // One file per test: CTest runs the tests side by side.
  const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
  const fs::path dump = fs::temp_directory_path() / ("zarnova-sim-" + test + ".jsonl");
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
  for (const char* key :
       {"pass",           "gameState",    "english",     "sfxVolume",     "lives",
        "level",          "bonusLetters", "playerFrame", "countdownStep", "respawnDelay",
        "player",         "playerShots",  "alienBombs",  "aliens",        "impacts",
        "explosions",     "saucer",       "capsule",     "boss",          "brickCount",
        "bricksStanding", "fallingStars", "crossStars",  "titleDots",     "sounds"}) {
    EXPECT_TRUE(last.contains(key)) << key;
  }
  EXPECT_EQ(run.passes[0]["pass"], 1);
  EXPECT_EQ(run.passes[0]["gameState"], 3);
  EXPECT_EQ(run.passes[1]["gameState"], 1);
  EXPECT_EQ(run.passes[1]["sounds"], json::array({"SND_PLAYER_ENTER"}));
  EXPECT_EQ(run.passes[405]["gameState"], 2);  // pass 406: 404 countdown frames after pass 2
  EXPECT_EQ(run.passes[404]["gameState"], 1);
  EXPECT_EQ(last["aliens"].size(), 8u);
  EXPECT_TRUE(last["aliens"][0].contains("type"));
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

TEST(SimCli, TheVictoryScreenWaitsForTheNextScriptedKey) {
  // Seed 5: held fire from the first play frame beats the boss, whose death
  // sequence ends with the clean-up in pass 1768 and the victory screen in
  // pass 1769; the next key held is Q, at 2500.
  const SimRun run = runSim(
      "--seed 5 --passes 2600 --level 6 --hold enter:1 --hold space:406-1600 "
      "--hold q:2500-2501");
  ASSERT_EQ(run.exitCode, 0);
  std::size_t victory = 0;
  for (std::size_t i = 0; i < run.passes.size(); ++i) {
    if (run.passes[i]["gameState"] == 4) victory = i;
  }
  ASSERT_NE(victory, 0u);
  EXPECT_EQ(run.passes[victory]["pass"], 1768);      // the clean-up pass leaves STATE_VICTORY
  EXPECT_EQ(run.passes[victory + 1]["pass"], 1769);  // the victory screen: waits
  EXPECT_EQ(run.passes[victory + 1]["gameState"], 3);
  EXPECT_EQ(run.passes[victory + 2]["pass"], 2500);  // passes 1769 to 2499 never ran
  EXPECT_EQ(run.passes.back()["pass"], 2600);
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

TEST(SimCli, RefusesBadArguments) {
  for (const char* arguments :
       {"--passes 10", "--seed 1 --passes 10 --hold jump:3", "--seed 1 --passes 10 --hold left:5-2",
        "--seed 1 --passes 10 --level 7", "--seed 1 --passes 10 --shot x:y.bmp"}) {
    EXPECT_NE(runSim(arguments).exitCode, 0) << arguments;
  }
}

}  // namespace
