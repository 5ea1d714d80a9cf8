// zarnova-soak: long play by a wild player, with the rules a player relies on
// checked after every pass. Keys are pressed and held at random (fire, arrows,
// Enter, O, P, Q, Esc, L) from a stream of the soak's own, separate from the
// game's; a game that quits is followed by a fresh run with the next seed.
//
//   zarnova-soak --seeds FIRST-LAST --passes N
//
// Prints the totals and exits non-zero at the first broken rule.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <iostream>
#include <sstream>
#include <string>

#include "base/random.h"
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
  long long passes = 0;
  long long games = 0;
  long long runs = 0;
  long long victories = 0;
  long long levelsReached[8] = {};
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

bool parseSeeds(const std::string& text, std::uint64_t& first, std::uint64_t& last) {
  const auto dash = text.find('-');
  try {
    first = std::stoull(text.substr(0, dash));
    last = dash == std::string::npos ? first : std::stoull(text.substr(dash + 1));
  } catch (const std::exception&) {
    return false;
  }
  return last >= first;
}

}  // namespace
}  // namespace zarnova

int main(int argc, char** argv) {
  using namespace zarnova;
  CLI::App app{"zarnova-soak: long wild play with the game's rules checked every pass"};
  std::string seedsText = "1-4";
  long long passesPerSeed = 10000;
  app.add_option("--seeds", seedsText, "FIRST-LAST");
  app.add_option("--passes", passesPerSeed, "passes per seed")->check(CLI::PositiveNumber);
  CLI11_PARSE(app, argc, argv);
  std::uint64_t first = 0;
  std::uint64_t last = 0;
  if (!parseSeeds(seedsText, first, last)) {
    std::cerr << "zarnova-soak: bad --seeds '" << seedsText << "'\n";
    return 2;
  }

  Totals totals;
  for (std::uint64_t seed = first; seed <= last; ++seed) {
    long long passes = 0;
    std::uint64_t runSeed = seed * 1000;
    while (passes < passesPerSeed) {
      SimulationOptions options;
      options.seed = runSeed++;
      // Every other run starts its games at a later wave or at the boss, so
      // that the boss fight is soaked as hard as the waves.
      if (totals.runs % 3 == 1) {
        options.practice = {BOSS_LEVEL, options.seed % 2 ? "BONUS" : "BNUS"};
      } else if (totals.runs % 3 == 2) {
        options.practice.level = LAST_WAVE_LEVEL;
      }
      Simulation simulation(options);
      ++totals.runs;
      WildPlayer hands(options.seed);
      while (passes < passesPerSeed) {
        hands.scriptUntil(simulation.platform(), static_cast<int>(simulation.pass()) + LOOKAHEAD);
        const std::uint8_t lives = simulation.world().lives;
        const std::uint8_t state = simulation.world().gameState;
        if (!simulation.runPass()) break;
        ++passes;
        const World& w = simulation.world();
        if (state == STATE_TITLE && w.gameState == STATE_COUNTDOWN) ++totals.games;
        if (state != STATE_VICTORY && w.gameState == STATE_VICTORY) ++totals.victories;
        if (w.level < 8) ++totals.levelsReached[w.level];
        for (const EntityPool* pool :
             {&w.playerShots, &w.alienBombs, &w.aliens, &w.impacts, &w.explosions}) {
          totals.largestPool = std::max(totals.largestPool, pool->storageSize());
        }
        const std::string broken = brokenRule(w, lives, state);
        if (!broken.empty()) {
          std::cerr << "zarnova-soak: seed " << options.seed << " pass " << simulation.pass()
                    << ": " << broken << "\n";
          return 1;
        }
      }
    }
    totals.passes += passes;
  }
  std::cout << "soak: " << totals.passes << " passes, " << totals.runs << " runs, " << totals.games
            << " games, " << totals.victories << " victories, largest pool storage "
            << totals.largestPool << " records; passes by level:";
  for (int level = 0; level <= BOSS_LEVEL; ++level)
    std::cout << " " << level << ":" << totals.levelsReached[level];
  std::cout << "\n";
  return 0;
}
