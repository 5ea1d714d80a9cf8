// A small World for rule tests: the scripted platform, the recording sound
// library, sample handles equal to their SoundId, the cannon at x 320 in play
// with 3 lives at level 1, nothing else on the field.
#pragma once

#include <memory>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "platform/headless/recording_sound_library.h"
#include "world/world.h"

namespace zarnova::test {

struct TestWorld {
  HeadlessPlatform platform{1};
  RecordingSoundLibrary sound;
  std::unique_ptr<World> owned = std::make_unique<World>();
  World& w = *owned;

  TestWorld() {
    w.platform = &platform;
    w.soundLibrary = &sound;
    for (int id = 0; id < SOUND_COUNT; ++id)
      w.samples[static_cast<std::size_t>(id)] = id;
    w.shieldSlots = 4;
    w.gameState = STATE_PLAYING;
    w.player.alive = 1;
    w.player.x = 320;
    w.lives = 3;
    w.level = 1;
  }

  // The sounds played since the last call.
  std::vector<SoundId> sounds() {
    std::vector<SoundId> out;
    for (SampleHandle h : sound.takePlayed())
      out.push_back(static_cast<SoundId>(h));
    return out;
  }

  Entity& addShot(double x, double y) { return add(w.playerShots, x, y); }
  Entity& addBomb(double x, double y) { return add(w.alienBombs, x, y); }
  Entity& addAlien(double x, double y, int hitPoints = 1, double direction = 1.0) {
    Entity& alien = add(w.aliens, x, y);
    alien.hitPoints = static_cast<std::uint8_t>(hitPoints);
    alien.direction = direction;
    alien.timer = 50;
    alien.fireTimer = 100;
    alien.sprites = {SPR_ALIEN1_A, SPR_ALIEN1_B};
    return alien;
  }

  static Entity& add(EntityPool& pool, double x, double y) {
    Entity e;
    e.x = x;
    e.y = y;
    e.alive = 1;
    pool.append(e);
    return pool[pool.count() - 1];
  }
};

}  // namespace zarnova::test
