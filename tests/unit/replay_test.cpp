// Replays: whole games through the simulator's engine. The brick grid must
// erase exactly the bricks that a walk over the whole brick list erases, on
// the shields whole games leave; and a seed with a key script replays the
// same game.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "door/keys.h"
#include "platform/headless/simulation.h"
#include "play/shields.h"
#include "world_json.h"

namespace zarnova {
namespace {

// A wild but deterministic player: fire held, the cannon swept left and
// right, over several games.
SimulationOptions sweepingPlayer(std::uint64_t seed, int level = 0, std::string bonus = "") {
  SimulationOptions options;
  options.seed = seed;
  options.practice = {static_cast<std::uint8_t>(level), bonus};
  for (int game = 0; game < 4; ++game) {
    const int start = 1 + game * 3000;
    options.holds.push_back({KEY_ENTER, start, start});
    options.holds.push_back({KEY_SPACE, start + 400, start + 2990});
    for (int sweep = start + 410; sweep < start + 2990; sweep += 300) {
      options.holds.push_back({KEY_LEFT, sweep, sweep + 90});
      options.holds.push_back({KEY_RIGHT, sweep + 150, sweep + 260});
    }
  }
  return options;
}

// The walk over the whole brick list that the grid stands in for: the
// standing bricks a shot or bomb at (x, y) clears, and those a box covers.
std::vector<std::int32_t> bandByWalk(const Shields& shields, double x, double y) {
  std::vector<std::int32_t> found;
  for (std::int32_t i = 0; i < shields.brickCount; ++i) {
    const ShieldBrick& brick = shields.bricks[static_cast<std::size_t>(i)];
    if (std::abs(x - brick.x) <= 3 && y == brick.y && brick.alive == 1) found.push_back(i);
  }
  return found;
}

std::vector<std::int32_t> boxByWalk(const Shields& shields, double left, double top, double right,
                                    double bottom) {
  std::vector<std::int32_t> found;
  for (std::int32_t i = 0; i < shields.brickCount; ++i) {
    const ShieldBrick& brick = shields.bricks[static_cast<std::size_t>(i)];
    if (brick.alive == 1 && left <= brick.x && brick.x <= right && top <= brick.y &&
        brick.y <= bottom) {
      found.push_back(i);
    }
  }
  return found;
}

std::vector<Entity> recordsOf(const EntityPool& pool) {
  std::vector<Entity> records;
  for (std::int32_t i = 0; i < pool.count(); ++i)
    records.push_back(pool[i]);
  return records;
}

void restore(EntityPool& pool, const std::vector<Entity>& records) {
  pool.clear();
  for (const Entity& record : records)
    pool.append(record);
}

// Runs one erasure on the world, returns the bricks it erased (in index
// order), and stands them up again so the next probe meets the same shields.
template <class Erase>
std::vector<std::int32_t> erasedBy(World& world, Erase erase) {
  Shields& shields = world.shields;
  std::vector<std::int32_t> standing;
  for (std::int32_t i = 0; i < shields.brickCount; ++i) {
    if (shields.bricks[static_cast<std::size_t>(i)].alive == 1) standing.push_back(i);
  }
  erase();
  std::vector<std::int32_t> erased;
  for (std::int32_t i : standing) {
    ShieldBrick& brick = shields.bricks[static_cast<std::size_t>(i)];
    if (brick.alive == 1) continue;
    erased.push_back(i);
    brick.alive = 1;
    ++shields.bricksStanding;
  }
  world.playerShots.clear();
  world.impacts.clear();
  return erased;
}

// The brick grid erases exactly the bricks a walk over the whole list would:
// shields as whole games leave them (three games, snapshots every 250
// passes), probed by shots at whole and fractional positions along and beside
// the shield rows, and by alien- and boss-sized boxes.
TEST(Replay, TheBrickGridErasesWhatTheWholeWalkErases) {
  struct Case {
    std::uint64_t seed;
    int level;
    const char* bonus;
  };
  const Case cases[] = {{11, 0, ""}, {12, 3, "BO"}, {13, 6, "BONUS"}};
  std::mt19937 probes(7);
  std::uniform_real_distribution<double> across(SHIELD_SPACING - 8.0, 4 * SHIELD_SPACING + 8.0);
  std::uniform_int_distribution<int> row(SHIELD_TOP - 4, SHIELD_TOP + 36);
  const double fractions[] = {0.0, 0.0, 0.5, 0.25, 0.999};
  std::uniform_int_distribution<int> fraction(0, 4);
  int bandHits = 0;
  int boxHits = 0;
  int erodedSnapshots = 0;
  for (const Case& c : cases) {
    Simulation game(sweepingPlayer(c.seed, c.level, c.bonus));
    for (int pass = 1; pass <= 6000; ++pass) {
      ASSERT_TRUE(game.runPass());
      if (pass % 250 != 0) continue;
      World& world = game.world();
      const Shields& shields = world.shields;
      if (shields.bricksStanding == 0) continue;
      erodedSnapshots += shields.bricksStanding < shields.brickCount;
      // The probes change nothing that the game goes on with: the erased
      // bricks stand again, the shots and impacts are put back, and the
      // screen is cleared and drawn afresh in the next frame.
      const std::vector<Entity> shots = recordsOf(world.playerShots);
      const std::vector<Entity> impacts = recordsOf(world.impacts);
      for (int probe = 0; probe < 600; ++probe) {
        const double x = std::floor(across(probes)) + fractions[fraction(probes)];
        const double y = row(probes) + (probe % 10 == 0 ? 0.5 : 0.0);
        const std::vector<std::int32_t> expected = bandByWalk(shields, x, y);
        const std::vector<std::int32_t> erased = erasedBy(world, [&] {
          world.playerShots.clear();
          Entity shot;
          shot.x = x;
          shot.y = y;
          shot.alive = 1;
          world.playerShots.append(shot);
          EXPECT_EQ(shotHitsShield(world, 0), !expected.empty());
        });
        ASSERT_EQ(erased, expected)
            << "seed " << c.seed << " pass " << pass << " shot at " << x << ", " << y;
        bandHits += !expected.empty();
      }
      for (int probe = 0; probe < 100; ++probe) {
        const bool boss = probe % 4 == 0;
        const double left = across(probes) - (boss ? 100 : 16);
        const double top = row(probes) - (boss ? 150 : 30) + fractions[fraction(probes)];
        const double right = left + (boss ? 205 : 32);
        const double bottom = top + (boss ? 160 : 32);
        const std::vector<std::int32_t> expected = boxByWalk(shields, left, top, right, bottom);
        const std::vector<std::int32_t> erased = erasedBy(world, [&] {
          EXPECT_EQ(eraseBricksIn(world, left, top, right, bottom), !expected.empty());
        });
        ASSERT_EQ(erased, expected)
            << "seed " << c.seed << " pass " << pass << " box at " << left << ", " << top;
        boxHits += !expected.empty();
      }
      restore(world.playerShots, shots);
      restore(world.impacts, impacts);
    }
  }
  EXPECT_GT(erodedSnapshots, 10) << "the games must actually chip the shields";
  EXPECT_GT(bandHits, 1000);
  EXPECT_GT(boxHits, 500);
}

TEST(Replay, ASeedAndAScriptReplayTheSameGame) {
  Simulation first(sweepingPlayer(5));
  Simulation second(sweepingPlayer(5));
  Simulation other(sweepingPlayer(6));
  bool differs = false;
  for (int pass = 1; pass <= 3000; ++pass) {
    first.runPass();
    second.runPass();
    other.runPass();
    ASSERT_EQ(worldToJson(first.world(), first.sounds()),
              worldToJson(second.world(), second.sounds()));
    differs = differs || worldToJson(first.world(), first.sounds()) !=
                             worldToJson(other.world(), other.sounds());
  }
  EXPECT_TRUE(differs);
}

}  // namespace
}  // namespace zarnova
