// zarnova-soak: long play by a wild player, with the rules a player relies on
// checked after every pass. Keys are pressed and held at random (fire, arrows,
// Enter, O, P, Q, Esc, L) from a stream of the soak's own, separate from the
// game's; a game that quits is followed by a fresh run with the next seed.
//
//   zarnova-soak --seeds FIRST-LAST --passes N
//
// Prints the totals; exits 1 at the first broken rule, 2 (after one line)
// for a bad command line.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <iostream>
#include <limits>
#include <optional>
#include <sstream>
#include <string>

#include "base/random.h"
#include "command_line.h"
#include "door/keys.h"
#include "platform/headless/simulation.h"
#include "play/levels.h"

namespace zarnova {
namespace {

// Storage a pool may reach in any game: far above what play produces (the
// screen holds a few hundred shots at most), far below endless growth.
constexpr std::size_t POOL_STORAGE_LIMIT = 4096;
constexpr int LOOKAHEAD = 64;  // keys are scripted this far ahead

struct Totals {
  std::uint64_t passes = 0;
  std::uint64_t games = 0;
  std::uint64_t runs = 0;
  std::uint64_t victories = 0;
  std::uint64_t levelsReached[8] = {};
  std::size_t largestPool = 0;
};

// A wild player's hands: each key is pressed now and then and held for a while.
class WildPlayer {
 public:
  explicit WildPlayer(std::uint64_t seed) { seedRandom(random_, seed ^ 0x5EEDF00DULL); }

  // Scripts the keys of passes up to `until`.
  void scriptUntil(HeadlessPlatform& platform, int until) {
    while (scripted_ < until) {
      const int from = scripted_ + 1;
      const int to = from + CHUNK - 1;
      for (const KeyHabit& habit : HABITS) {
        if (chance() < habit.pressChance) {
          const int start = from + static_cast<int>(chance() * CHUNK);
          const int length = 1 + static_cast<int>(chance() * habit.longestHold);
          platform.hold(habit.scanCode, start, std::min(to, start + length));
        }
      }
      scripted_ = to;
    }
  }

 private:
  struct KeyHabit {
    int scanCode;
    double pressChance;  // per chunk of passes
    int longestHold;
  };
  static constexpr int CHUNK = 32;
  static constexpr std::array<KeyHabit, 10> HABITS = {{{KEY_SPACE, 0.8, 32},
                                                       {KEY_CTRL, 0.3, 32},
                                                       {KEY_LEFT, 0.6, 24},
                                                       {KEY_RIGHT, 0.6, 24},
                                                       {KEY_ENTER, 0.3, 4},
                                                       {KEY_O, 0.1, 40},
                                                       {KEY_P, 0.1, 40},
                                                       {KEY_L, 0.05, 3},
                                                       {KEY_Q, 0.004, 2},
                                                       {KEY_ESC, 0.003, 2}}};

  double chance() { return nextDouble(random_); }

  Random random_;
  int scripted_ = 0;
};

// The rules a player relies on, checked after every pass. Empty when all hold.
std::string brokenRule(const World& w, std::uint8_t livesBefore, std::uint8_t stateBefore) {
  std::ostringstream why;
  if (w.gameState > STATE_VICTORY_WAIT) why << "gameState " << int(w.gameState) << "; ";
  if (w.aliens.count() > 8) why << "aliens " << w.aliens.count() << "; ";
  for (const EntityPool* pool :
       {&w.playerShots, &w.alienBombs, &w.aliens, &w.impacts, &w.explosions}) {
    if (pool->count() < 0) why << "a negative count; ";
    if (pool->storageSize() > POOL_STORAGE_LIMIT)
      why << "a pool grew to " << pool->storageSize() << "; ";
  }
  for (std::int32_t i = 0; i < w.playerShots.count(); ++i) {
    if (w.playerShots[i].alive == 1 && w.playerShots[i].y < 20) why << "a shot above row 20; ";
  }
  // The boss drops bombs from anywhere on its body, after the bombs have
  // moved: one dropped low stays below row 460 until the next frame removes
  // it, unseen. Any other bomb down there is a fault.
  const Entity& boss = w.boss;
  for (std::int32_t i = 0; i < w.alienBombs.count(); ++i) {
    const Entity& bomb = w.alienBombs[i];
    const bool justDroppedByTheBoss = boss.alive == 1 && boss.x <= bomb.x &&
                                      bomb.x < boss.x + 205 && boss.y <= bomb.y &&
                                      bomb.y < boss.y + 160;
    if (bomb.alive == 1 && bomb.y > 460 && !justDroppedByTheBoss) why << "a bomb below row 460; ";
  }
  std::int32_t standing = 0;
  for (std::int32_t i = 0; i < w.shields.brickCount; ++i) {
    standing += w.shields.bricks[static_cast<std::size_t>(i)].alive == 1;
  }
  if (w.shields.bricksStanding != standing || standing > w.shields.brickCount) {
    why << "bricksStanding " << w.shields.bricksStanding << " of " << w.shields.brickCount
        << " but " << standing << " stand; ";
  }
  const bool newGame = stateBefore == STATE_TITLE && w.gameState == STATE_COUNTDOWN;
  if (!newGame && w.lives > livesBefore + 1) {
    why << "lives jumped from " << int(livesBefore) << " to " << int(w.lives) << "; ";
  }
  return why.str();
}

constexpr const char* PROGRAM = "zarnova-soak";
constexpr int BAD_ARGUMENTS = 2;
constexpr int RULE_BROKEN = 1;
// Passes a seed may be given: the wild player scripts its keys in int
// passes, and a billion passes is days of soaking already.
constexpr std::uint64_t MOST_PASSES = 1'000'000'000;

struct SoakOptions {
  std::uint64_t firstSeed = 1;
  std::uint64_t lastSeed = 4;
  std::uint64_t passesPerSeed = 10000;
};

// "FIRST-LAST" or "SEED", each a whole number, LAST not below FIRST; one
// line on standard error for anything else.
bool readSeeds(const std::string& text, SoakOptions& options) {
  const std::uint64_t most = std::numeric_limits<std::uint64_t>::max();
  const auto dash = text.find('-');
  const std::string first = text.substr(0, dash);
  const std::string last = dash == std::string::npos ? first : text.substr(dash + 1);
  const std::optional<std::uint64_t> from = parseWholeNumber(first, 0, most);
  const std::optional<std::uint64_t> to = parseWholeNumber(last, 0, most);
  if (!from || !to || *to < *from) {
    sayLine(PROGRAM,
            "bad --seeds '" + text + "' (FIRST-LAST or SEED, whole numbers, FIRST <= LAST)");
    return false;
  }
  options.firstSeed = *from;
  options.lastSeed = *to;
  return true;
}

// Reads the command line. Returns the status to end with at once, or nothing.
std::optional<int> readOptions(int argc, char** argv, SoakOptions& options) {
  CLI::App app{"zarnova-soak: long wild play with the game's rules checked every pass"};
  app.allow_windows_style_options(false);
  std::string seedsText = "1-4";
  std::string passesText = "10000";
  app.add_option("--seeds", seedsText, "FIRST-LAST, or one SEED (default 1-4)");
  app.add_option("--passes", passesText,
                 "passes per seed, 1 to " + std::to_string(MOST_PASSES) + " (default 10000)");
  if (const std::optional<int> status = parseOrRefuse(app, argc, argv, PROGRAM, BAD_ARGUMENTS)) {
    return status;
  }
  if (!readSeeds(seedsText, options)) return BAD_ARGUMENTS;
  const std::optional<std::uint64_t> passes =
      readWholeOption(PROGRAM, "--passes", passesText, 1, MOST_PASSES);
  if (!passes) return BAD_ARGUMENTS;
  options.passesPerSeed = *passes;
  return std::nullopt;
}

// The settings of a seed's run'th run: every other run starts its games at
// a later wave or at the boss, so that the boss fight is soaked as hard as
// the waves.
SimulationOptions runOptions(std::uint64_t runSeed, std::uint64_t run) {
  SimulationOptions options;
  options.seed = runSeed;
  if (run % 3 == 1) {
    options.practice = {BOSS_LEVEL, options.seed % 2 ? "BONUS" : "BNUS"};
  } else if (run % 3 == 2) {
    options.practice.level = LAST_WAVE_LEVEL;
  }
  return options;
}

void countPass(Totals& totals, const World& w, std::uint8_t stateBefore) {
  if (stateBefore == STATE_TITLE && w.gameState == STATE_COUNTDOWN) ++totals.games;
  if (stateBefore != STATE_VICTORY && w.gameState == STATE_VICTORY) ++totals.victories;
  if (w.level < 8) ++totals.levelsReached[w.level];
  for (const EntityPool* pool :
       {&w.playerShots, &w.alienBombs, &w.aliens, &w.impacts, &w.explosions}) {
    totals.largestPool = std::max(totals.largestPool, pool->storageSize());
  }
}

// Soaks one seed for its passes, run after run. False after one line naming
// the first broken rule.
bool soakSeed(std::uint64_t seed, std::uint64_t passesPerSeed, Totals& totals) {
  std::uint64_t passes = 0;
  // The runs of seed s have the seeds s*1000, s*1000+1, ... (wrapping past
  // 2^64, which only changes which games are played).
  std::uint64_t runSeed = seed * 1000;
  while (passes < passesPerSeed) {
    const SimulationOptions options = runOptions(runSeed++, totals.runs);
    Simulation simulation(options);
    ++totals.runs;
    WildPlayer hands(options.seed);
    while (passes < passesPerSeed) {
      hands.scriptUntil(simulation.platform(), static_cast<int>(simulation.pass()) + LOOKAHEAD);
      const std::uint8_t lives = simulation.world().lives;
      const std::uint8_t state = simulation.world().gameState;
      if (!simulation.runPass()) break;
      ++passes;
      countPass(totals, simulation.world(), state);
      const std::string broken = brokenRule(simulation.world(), lives, state);
      if (!broken.empty()) {
        sayLine(PROGRAM, "seed " + std::to_string(options.seed) + " pass " +
                             std::to_string(simulation.pass()) + ": " + broken);
        return false;
      }
    }
  }
  totals.passes += passes;
  return true;
}

void printTotals(const Totals& totals) {
  std::cout << "soak: " << totals.passes << " passes, " << totals.runs << " runs, " << totals.games
            << " games, " << totals.victories << " victories, largest pool storage "
            << totals.largestPool << " records; passes by level:";
  for (int level = 0; level <= BOSS_LEVEL; ++level)
    std::cout << " " << level << ":" << totals.levelsReached[level];
  std::cout << "\n";
}

}  // namespace
}  // namespace zarnova

int main(int argc, char** argv) {
  using namespace zarnova;
  SoakOptions options;
  if (const std::optional<int> status = readOptions(argc, argv, options)) return *status;
  Totals totals;
  // Counted so that the last seed of all, 2^64-1, ends the loop too.
  for (std::uint64_t seed = options.firstSeed;; ++seed) {
    if (!soakSeed(seed, options.passesPerSeed, totals)) return RULE_BROKEN;
    if (seed == options.lastSeed) break;
  }
  printTotals(totals);
  return 0;
}
