// The state hash: equal states hash equal, any one field of the rules'
// state changes it, and what is derived (pictures, the brick grid, the
// platform) does not.
#include "demo/state_hash.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "play/shields.h"
#include "test_world.h"

namespace zarnova {
namespace {

using test::TestWorld;

void setUpField(TestWorld& t) {
  buildShields(t.w);
  t.addShot(300, 400);
  t.addBomb(100, 200);
  t.addAlien(64, 50);
  t.w.bonusLetters = "BO";
}

TEST(StateHash, EqualStatesHashEqual) {
  TestWorld a;
  TestWorld b;
  setUpField(a);
  setUpField(b);
  EXPECT_EQ(hashWorld(a.w), hashWorld(b.w));
  EXPECT_EQ(hashToHex(hashWorld(a.w)).size(), 16u);
}

TEST(StateHash, EveryFieldOfTheRulesCounts) {
  struct Case {
    const char* what;
    std::function<void(World&)> change;
  };
  const Case cases[] = {
      {"pass", [](World& w) { ++w.pass; }},
      {"input", [](World& w) { w.input.press(GameKey::SPACE); }},
      {"spent keys", [](World& w) { w.spentKeys.press(GameKey::ESC); }},
      {"gameState", [](World& w) { w.gameState = STATE_TITLE; }},
      {"english", [](World& w) { w.english = 1; }},
      {"sfxVolume", [](World& w) { --w.sfxVolume; }},
      {"lives", [](World& w) { ++w.lives; }},
      {"level", [](World& w) { ++w.level; }},
      {"bonus letter", [](World& w) { w.bonusLetters = "BON"; }},
      {"bonus letters' order", [](World& w) { w.bonusLetters = "OB"; }},
      {"respawnDelay", [](World& w) { w.respawnDelay = 3; }},
      {"random stream", [](World& w) { ++w.random.state; }},
      {"cannon x by a hair", [](World& w) { w.player.x += 1e-9; }},
      {"cannon fire cooldown", [](World& w) { w.player.fireTimer = 1; }},
      {"shot y", [](World& w) { w.playerShots[0].y -= 1; }},
      {"a retired shot behind the count", [](World& w) { w.playerShots.removeAt(0); }},
      {"bomb alive", [](World& w) { w.alienBombs[0].alive = 0; }},
      {"alien hit points", [](World& w) { w.aliens[0].hitPoints = 2; }},
      {"alien sprite", [](World& w) { w.aliens[0].sprites[1] = SPR_ALIEN2_B; }},
      {"an impact", [](World& w) { test::TestWorld::add(w.impacts, 1, 2); }},
      {"a brick", [](World& w) { w.shields.bricks[100].alive = 0; }},
      {"bricks standing", [](World& w) { --w.shields.bricksStanding; }},
      {"saucer direction", [](World& w) { w.saucer.direction = -1; }},
      {"capsule frame", [](World& w) { w.capsule.frame = 1; }},
      {"boss target", [](World& w) { w.boss.targetY = 7; }},
      {"a falling star", [](World& w) { w.fallingStars[5].speed = 9; }},
      {"a cross star", [](World& w) { w.crossStars[0].x = 17; }},
      {"a title dot", [](World& w) { w.titleDots[20].direction = 33.5; }},
  };
  TestWorld base;
  setUpField(base);
  const std::uint64_t baseHash = hashWorld(base.w);
  for (const Case& c : cases) {
    TestWorld t;
    setUpField(t);
    c.change(t.w);
    EXPECT_NE(hashWorld(t.w), baseHash) << c.what;
  }
}

TEST(StateHash, WhatIsDerivedDoesNotCount) {
  TestWorld t;
  setUpField(t);
  const std::uint64_t before = hashWorld(t.w);
  t.w.shields.grid.brickAt[5] = 3;
  t.w.screen.pixels[1000] = COLOR_WHITE;
  t.w.images[SPR_BOMB] = Image{};
  HeadlessPlatform other(99);
  t.w.platform = &other;
  EXPECT_EQ(hashWorld(t.w), before);
}

}  // namespace
}  // namespace zarnova
