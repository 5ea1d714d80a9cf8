// The one list of the game's state: every field the rules define, in one
// fixed order, for the state hash, the simulator's dump and the hash's own
// test. A field added to the World and to this list is hashed, dumped and
// tested at once; one left out of this list is in none of them.
//
// Not listed: the doors and the practice start (settings fixed for the run),
// the screen and the pictures (drawn from the state), and the brick grid
// (derived from the bricks).
//
// A visitor sees, in order:
//   part(name, value, shift)  a whole number that fills bits from `shift` up
//                             of the current 64-bit word; endWord() closes it
//   real(name, value)         a double, a word of its own
//   text(name, value)         a string: its length, then a word a character
//   pool(name, pool)          an entity pool: its count, then each record
//                             below it (visitEntity)
//   records(name, array)      a fixed array of entities, each record
//   bricks(name, countName, shields)  the shields' bricks below their count
//                             (a field of its own, named countName)
//   beginRecord(name) ... endRecord()   an entity of its own
// World may be const or not: a visitor that changes fields (the tests' does)
// gets references it may write through.
#pragma once

#include "world/world.h"

namespace zarnova {

template <class E, class V>
void visitEntity(E& e, V& v) {
  v.part("targetX", e.targetX, 32);
  v.part("targetY", e.targetY, 0);
  v.endWord();
  v.part("timer", e.timer, 0);
  v.part("fireTimer", e.fireTimer, 8);
  v.part("alive", e.alive, 16);
  v.part("speed", e.speed, 24);
  v.part("frame", e.frame, 32);
  v.part("tripleShot", e.tripleShot, 40);
  v.part("tripleShotTimer", e.tripleShotTimer, 48);
  v.part("hitPoints", e.hitPoints, 56);
  v.endWord();
  v.real("direction", e.direction);
  v.real("x", e.x);
  v.real("y", e.y);
  v.part("spriteA", e.sprites[0], 32);
  v.part("spriteB", e.sprites[1], 0);
  v.endWord();
}

template <class W, class V>
void visitWorldFields(W& w, V& v) {
  v.part("pass", w.pass, 32);
  v.part("spentKeys", w.spentKeys.held, 16);
  v.part("input", w.input.held, 0);
  v.endWord();
  v.part("gameState", w.gameState, 0);
  v.part("english", w.english, 8);
  v.part("sfxVolume", w.sfxVolume, 16);
  v.part("lives", w.lives, 24);
  v.part("level", w.level, 32);
  v.part("playerFrame", w.playerFrame, 40);
  v.part("countdownStep", w.countdownStep, 48);
  v.part("respawnDelay", w.respawnDelay, 56);
  v.endWord();
  v.text("bonusLetters", w.bonusLetters);
  v.part("random", w.random.state, 0);
  v.endWord();
  v.beginRecord("player");
  visitEntity(w.player, v);
  v.endRecord();
  v.pool("playerShots", w.playerShots);
  v.pool("alienBombs", w.alienBombs);
  v.pool("impacts", w.impacts);
  v.pool("explosions", w.explosions);
  v.pool("aliens", w.aliens);
  v.part("shieldSlots", w.shieldSlots, 0);
  v.endWord();
  v.part("brickCount", w.shields.brickCount, 0);
  v.endWord();
  v.part("bricksStanding", w.shields.bricksStanding, 0);
  v.endWord();
  v.bricks("shieldBricks", "brickCount", w.shields);
  v.beginRecord("saucer");
  visitEntity(w.saucer, v);
  v.endRecord();
  v.beginRecord("capsule");
  visitEntity(w.capsule, v);
  v.endRecord();
  v.beginRecord("boss");
  visitEntity(w.boss, v);
  v.endRecord();
  v.records("fallingStars", w.fallingStars);
  v.records("crossStars", w.crossStars);
  v.records("titleDots", w.titleDots);
}

}  // namespace zarnova
