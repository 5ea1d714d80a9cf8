// Replays: whole games through the simulator's engine. The brick grid must
// erase exactly the bricks, in exactly the frames, that a walk over the whole
// brick list erases; and a seed with a key script replays the same game.
#include <gtest/gtest.h>

#include "platform/keys.h"
#include "simulation.h"
#include "world_json.h"

namespace zarnova {
namespace {

// A wild but deterministic player: fire held, the cannon swept left and
// right, over several games.
SimulationOptions sweepingPlayer(std::uint64_t seed, int level = 0, std::string bonus = "") {
  SimulationOptions options;
  options.seed = seed;
  options.level = level;
  options.bonusLetters = bonus;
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

TEST(Replay, TheBrickGridErasesWhatTheWholeWalkErases) {
  struct Case {
    std::uint64_t seed;
    int level;
    const char* bonus;
  };
  const Case cases[] = {{11, 0, ""}, {12, 3, "BO"}, {13, 6, "BONUS"}};
  for (const Case& c : cases) {
    Simulation grid(sweepingPlayer(c.seed, c.level, c.bonus));
    Simulation walk(sweepingPlayer(c.seed, c.level, c.bonus));
    walk.world().shields.useGrid = false;
    int erosionFrames = 0;
    for (int pass = 1; pass <= 6000; ++pass) {
      const std::int32_t before = grid.world().shields.bricksStanding;
      ASSERT_TRUE(grid.runPass());
      ASSERT_TRUE(walk.runPass());
      ASSERT_EQ(grid.world().shields.bricksStanding, walk.world().shields.bricksStanding)
          << "seed " << c.seed << " pass " << pass;
      erosionFrames += grid.world().shields.bricksStanding < before;
      if (pass % 50 == 0 || grid.world().shields.bricksStanding < before) {
        const auto& a = grid.world().shields;
        const auto& b = walk.world().shields;
        for (std::int32_t i = 0; i < a.brickCount; ++i) {
          ASSERT_EQ(a.bricks[static_cast<std::size_t>(i)].alive,
                    b.bricks[static_cast<std::size_t>(i)].alive)
              << "brick " << i << " pass " << pass;
        }
        ASSERT_EQ(worldToJson(grid.world(), grid.sounds()),
                  worldToJson(walk.world(), walk.sounds()))
            << "pass " << pass;
        ASSERT_EQ(grid.platform().lastFrame, walk.platform().lastFrame) << "pass " << pass;
      }
    }
    EXPECT_GT(erosionFrames, 20) << "the game must actually chip the shields";
  }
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
