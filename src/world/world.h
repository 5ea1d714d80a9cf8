// The World: every piece of the game's state, in one record that lives for
// the whole run. Subsystems are free functions over World&; the main loop
// calls them in the fixed order of a frame.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "base/random.h"
#include "door/platform.h"
#include "door/sound_library.h"
#include "gfx/screen.h"
#include "gfx/sprites.h"
#include "state/entity.h"
#include "state/entity_pool.h"
#include "state/pass_input.h"
#include "state/practice_start.h"
#include "state/shield_grid.h"
#include "state/sound_id.h"

namespace zarnova {

enum GameState : std::uint8_t {
  STATE_QUIT = 0,
  STATE_COUNTDOWN = 1,
  STATE_PLAYING = 2,
  STATE_TITLE = 3,
  STATE_VICTORY = 4,
  // The victory screen stands and waits for a key that goes down after it
  // appeared; the pass that sees one shows the title.
  STATE_VICTORY_WAIT = 5,
};

constexpr int FALLING_STAR_COUNT = 6;
constexpr int CROSS_STAR_COUNT = 3;
constexpr int TITLE_DOT_COUNT = 21;

struct World {
  // The doors to the machine, set before start-up; not owned.
  Platform* platform = nullptr;
  SoundLibrary* soundLibrary = nullptr;
  PracticeStart practice;

  Screen screen;
  Random random;
  std::array<Image, SPRITE_COUNT> images;
  std::array<SampleHandle, SOUND_COUNT> samples{NO_SAMPLE, NO_SAMPLE, NO_SAMPLE,
                                                NO_SAMPLE, NO_SAMPLE, NO_SAMPLE};

  // The main loop's fields.
  std::uint32_t pass = 0;  // passes run since start-up; the first pass is 1
  PassInput input;         // the keys this pass read; none where it reads none
  // Keys that have done their one action (Esc quitting a game, L switching
  // the language, the Enter of Alt+Enter) and count again once released.
  PassInput spentKeys;
  std::uint8_t gameState = STATE_TITLE;
  std::uint8_t english = 0;  // 0 Hungarian texts, 1 English
  std::uint8_t sfxVolume = START_VOLUME;
  std::uint8_t lives = 0;  // cannons in reserve; the one on the field is not counted
  std::uint8_t level = 0;  // 1 to 5 a wave, 6 the boss
  std::string bonusLetters;
  std::uint8_t playerFrame = 0;    // 0 shows SPR_PLAYER_A, 1 SPR_PLAYER_B
  std::uint8_t countdownStep = 0;  // 0 shows 3, 1 shows 2, 2 shows 1, 3 nothing
  std::uint8_t respawnDelay = 0;   // frames until a lost cannon re-enters

  // The cannon: x is playerX, alive is playerAlive; timer and fireTimer are
  // its frame counter and fire cooldown (cannonAnimationFrames, fireCooldown
  // in play/cannon.h).
  Entity player;

  EntityPool playerShots;
  EntityPool alienBombs;
  EntityPool impacts;
  EntityPool explosions;
  EntityPool aliens;

  std::uint8_t shieldSlots = 0;
  Shields shields;

  Entity saucer;
  Entity capsule;
  Entity boss;

  std::array<Entity, FALLING_STAR_COUNT> fallingStars{};
  std::array<Entity, CROSS_STAR_COUNT> crossStars{};
  std::array<Entity, TITLE_DOT_COUNT> titleDots{};
};

}  // namespace zarnova
