// The worst field laid out and put back, for the benchmarks.
#include "worst_field.h"

#include "play/aliens.h"
#include "play/boss.h"
#include "play/effects.h"
#include "play/saucer.h"
#include "play/shields.h"
#include "world/world.h"

namespace zarnova {
namespace {

// Only position and the alive flag are set; the rest of the record keeps Entity's defaults.
void addRecord(EntityPool& pool, double x, double y) {
  Entity e;
  e.x = x;
  e.y = y;
  e.alive = 1;
  pool.append(e);
}

}  // namespace

// Empties no pool itself, so it expects a World fresh from startUp.
void fillWorstField(World& w, int shots, int bombs, bool withBoss) {
  w.gameState = STATE_PLAYING;
  w.level = 1;
  w.lives = 3;
  w.player.alive = 1;
  w.player.x = 320;
  buildShields(w);
  spawnWave(w);
  // Columns repeat after 60 shots: shot 59 is at x 610, y 319; shot 60 would return to x 20, at y
  // 320.
  for (int i = 0; i < shots; ++i)
    addRecord(w.playerShots, 20 + (i * 10) % 600, 300 + i % 40);
  // Columns and rows both repeat after 60, so bomb 60 would lie exactly on bomb 0 at (25, 200).
  for (int i = 0; i < bombs; ++i)
    addRecord(w.alienBombs, 25 + (i * 10) % 600, 200 + i % 60);
  for (int i = 0; i < 50; ++i)
    addImpact(w, (i * 13) % 630, 100 + i);
  for (int i = 0; i < 50; ++i)
    addExplosion(w, (i * 12) % 600, 120 + i);
  w.saucer.alive = 1;
  w.saucer.x = 300;
  saucerDirection(w.saucer) = 1;
  w.capsule.alive = 1;
  w.capsule.x = 100;
  w.capsule.y = 200;
  if (withBoss) {
    startBoss(w);
    w.boss.y = 20;  // over the aliens, clear of the shots below
  }
}

// Copies member by member from a snapshot taken after fillWorstField; state a play frame newly
// changes must be added here, or it drifts between restores.
void restorePlay(World& w, const World& start) {
  w.gameState = start.gameState;
  w.lives = start.lives;
  w.level = start.level;
  w.bonusLetters = start.bonusLetters;
  w.playerFrame = start.playerFrame;
  w.respawnDelay = start.respawnDelay;
  w.random = start.random;
  w.player = start.player;
  w.playerShots = start.playerShots;
  w.alienBombs = start.alienBombs;
  w.impacts = start.impacts;
  w.explosions = start.explosions;
  w.aliens = start.aliens;
  // The bricks, their count and the grid's bits and count go back together, or they would
  // disagree.
  w.shields.bricks = start.shields.bricks;
  w.shields.bricksStanding = start.shields.bricksStanding;
  // The grid's standing bricks follow the bricks; where they are stays put.
  w.shields.grid.standingBits = start.shields.grid.standingBits;
  w.shields.grid.standingCount = start.shields.grid.standingCount;
  w.saucer = start.saucer;
  w.capsule = start.capsule;
  w.boss = start.boss;
  w.fallingStars = start.fallingStars;
  w.crossStars = start.crossStars;
}

}  // namespace zarnova
