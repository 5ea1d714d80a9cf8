// The golden replays: games recorded in the real window (tests/golden/*.zdm,
// made by tests/golden/record.sh) replayed headless. Every stored state hash
// must match, so a rule that changes by accident fails here naming the first
// stretch of passes that differs; and each demo must still show what it was
// recorded for, so the set keeps covering those rules.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "demo/demo_file.h"
#include "demo/demo_replay.h"
#include "platform/headless/simulation.h"
#include "world/world.h"

namespace zarnova {
namespace {

// What a player would see happen in a replayed game.
struct Seen {
  std::uint8_t lostAtLevel = 0;  // the level at which the last cannon fell, if one did
  bool quitWithQ = false;
  std::set<std::string> lettersEarned;  // the letters held after each wave cleared
  bool livesRose = false;
  bool tripleShot = false;
  bool victory = false;
  bool bossBehindShields = false;
  bool volumeChanged = false;
  bool english = false;
  bool endedByEscOnTitle = false;
};

// Compares each pass with the one before it.
class Watcher {
 public:
  void afterPass(const World& w) {
    const bool fromPlay = previousState_ == STATE_PLAYING;
    if (fromPlay && w.gameState == STATE_TITLE) {
      if (w.input.isHeld(GameKey::Q)) {
        seen.quitWithQ = true;
      } else if (!w.input.isHeld(GameKey::ESC) && w.lives == 0) {
        seen.lostAtLevel = w.level;
      }
    }
    if (fromPlay && w.bonusLetters.size() > previousLetters_.size())
      seen.lettersEarned.insert(w.bonusLetters);
    if (fromPlay && w.gameState == STATE_PLAYING && w.lives > previousLives_) seen.livesRose = true;
    if (w.player.tripleShot != 0 && previousTriple_ == 0) seen.tripleShot = true;
    if (w.gameState == STATE_VICTORY) seen.victory = true;
    if (w.gameState == STATE_PLAYING && w.boss.alive != 0 && w.shields.bricksStanding > 0)
      seen.bossBehindShields = true;
    if (w.sfxVolume != startVolume_) seen.volumeChanged = true;
    if (w.english != 0) seen.english = true;
    seen.endedByEscOnTitle = w.gameState == STATE_QUIT && w.input.isHeld(GameKey::ESC);

    previousState_ = w.gameState;
    previousLives_ = w.lives;
    previousTriple_ = w.player.tripleShot;
    previousLetters_ = w.bonusLetters;
    if (startVolume_ < 0) startVolume_ = w.sfxVolume;
  }

  Seen seen;

 private:
  std::uint8_t previousState_ = STATE_TITLE;
  std::uint8_t previousLives_ = 0;
  std::uint8_t previousTriple_ = 0;
  std::string previousLetters_;
  int startVolume_ = -1;
};

enum class Shows {
  GAME_LOST_AT_LEVEL_1,
  LETTER_B_FOR_WAVE_1,
  TRIPLE_SHOT,
  LIVES_RISE,
  QUIT_WITH_Q,
  VOLUME_CHANGED,
  ENGLISH,
  VICTORY,
  BOSS_BEHIND_SHIELDS,
};

const char* describe(Shows what) {
  switch (what) {
    case Shows::GAME_LOST_AT_LEVEL_1:
      return "the last cannon falls at level 1 and the title comes back";
    case Shows::LETTER_B_FOR_WAVE_1:
      return "the first wave cleared earns the letter B";
    case Shows::TRIPLE_SHOT:
      return "a capsule caught sets the triple shot";
    case Shows::LIVES_RISE:
      return "a capsule caught adds a life";
    case Shows::QUIT_WITH_Q:
      return "Q in play goes back to the title";
    case Shows::VOLUME_CHANGED:
      return "O or P changes the volume";
    case Shows::ENGLISH:
      return "L on the title switches to English";
    case Shows::VICTORY:
      return "the boss falls and the victory screen shows";
    case Shows::BOSS_BEHIND_SHIELDS:
      return "the boss is fought behind rebuilt shields";
  }
  return "?";
}

bool shown(const Seen& seen, Shows what) {
  switch (what) {
    case Shows::GAME_LOST_AT_LEVEL_1:
      return seen.lostAtLevel == 1;
    case Shows::LETTER_B_FOR_WAVE_1:
      return seen.lettersEarned.count("B") == 1;
    case Shows::TRIPLE_SHOT:
      return seen.tripleShot;
    case Shows::LIVES_RISE:
      return seen.livesRose;
    case Shows::QUIT_WITH_Q:
      return seen.quitWithQ;
    case Shows::VOLUME_CHANGED:
      return seen.volumeChanged;
    case Shows::ENGLISH:
      return seen.english;
    case Shows::VICTORY:
      return seen.victory;
    case Shows::BOSS_BEHIND_SHIELDS:
      return seen.bossBehindShields;
  }
  return false;
}

struct GoldenDemo {
  const char* name;  // tests/golden/NAME.zdm
  std::vector<Shows> shows;
};

// Every golden demo also ends with Esc on the title, the way a session ends.
const GoldenDemo GOLDEN_DEMOS[] = {
    {"lost", {Shows::GAME_LOST_AT_LEVEL_1}},
    {"wave", {Shows::LETTER_B_FOR_WAVE_1, Shows::QUIT_WITH_Q}},
    {"triple", {Shows::TRIPLE_SHOT}},
    {"life", {Shows::LIVES_RISE}},
    {"quit", {Shows::QUIT_WITH_Q, Shows::VOLUME_CHANGED, Shows::ENGLISH}},
    {"boss", {Shows::BOSS_BEHIND_SHIELDS, Shows::VICTORY}},
};

// ZARNOVA_GOLDEN_DIR points elsewhere, as record.sh does to check a new
// recording before it replaces the stored one.
std::filesystem::path goldenDir() {
  if (const char* dir = std::getenv("ZARNOVA_GOLDEN_DIR")) return dir;
  return std::filesystem::path(ZARNOVA_SOURCE_DIR) / "tests" / "golden";
}

void PrintTo(const GoldenDemo& golden, std::ostream* out) {
  *out << golden.name;
}

class Golden : public testing::TestWithParam<GoldenDemo> {};

TEST_P(Golden, MatchesEveryHashAndShowsItsRules) {
  const GoldenDemo& golden = GetParam();
  const std::string path = (goldenDir() / (std::string(golden.name) + ".zdm")).string();
  const DemoReadResult read = readDemoFile(path);
  ASSERT_TRUE(read.demo) << read.error;
  Watcher watcher;
  Simulation replay(*read.demo);
  const DemoVerdict verdict =
      verifyDemo(*read.demo, replay.world(), [&](const World& w) { watcher.afterPass(w); });
  // On a rule changed on purpose, read which stretch differs and why, then
  // take the hashes anew: zarnova-demo rehash tests/golden/*.zdm
  ASSERT_TRUE(verdict.matches) << path << ": " << describe(verdict);
  // With every hash matching, the replay is the recorded game: what follows
  // fails when a demo taken anew (rehashed or recorded again) no longer
  // plays what its row is there for.
  for (Shows what : golden.shows)
    EXPECT_TRUE(shown(watcher.seen, what)) << path << " does not show: " << describe(what);
  EXPECT_TRUE(watcher.seen.endedByEscOnTitle) << path << " does not end by Esc on the title";
}

INSTANTIATE_TEST_SUITE_P(GoldenReplay, Golden, testing::ValuesIn(GOLDEN_DEMOS),
                         [](const testing::TestParamInfo<GoldenDemo>& info) {
                           return std::string(info.param.name);
                         });

TEST(GoldenSet, EveryStoredDemoHasItsRow) {
  std::set<std::string> named;
  for (const GoldenDemo& golden : GOLDEN_DEMOS)
    named.insert(std::string(golden.name) + ".zdm");
  for (const auto& entry : std::filesystem::directory_iterator(goldenDir())) {
    if (entry.path().extension() != ".zdm") continue;
    EXPECT_EQ(named.count(entry.path().filename().string()), 1u)
        << entry.path() << " is replayed by no row of GOLDEN_DEMOS";
  }
}

}  // namespace
}  // namespace zarnova
