// The main loop and the frames of the four states. Reading the play frame top
// to bottom tells the whole story of the game: keys act before anything
// moves, then the stars, cannon, shields and status line are drawn, then
// shots, bombs, saucer, capsule, aliens and boss move and draw, and the
// impacts and explosions are drawn over everything.
#include "shell/main_loop.h"

#include "play/aliens.h"
#include "play/bombs.h"
#include "play/boss.h"
#include "play/cannon.h"
#include "play/effects.h"
#include "play/field.h"
#include "play/levels.h"
#include "play/saucer.h"
#include "play/shields.h"
#include "play/sounds.h"
#include "play/stars.h"
#include "shell/display.h"
#include "shell/status.h"
#include "shell/title.h"
#include "world/world.h"

namespace zarnova {
namespace {

constexpr int FRAME_PAUSE_MS = 10;
constexpr std::uint8_t COUNTDOWN_STEP_FRAMES = 100;  // the count runs 0..100 per step
constexpr std::uint8_t LAST_COUNTDOWN_STEP = 3;      // the step that shows no digit
constexpr std::uint8_t MAX_VOLUME = 255;
constexpr std::uint8_t START_LIVES = 3;
constexpr std::uint8_t FIRST_LEVEL = 1;
constexpr float COUNTDOWN_DIGIT_X = 312;
constexpr float COUNTDOWN_DIGIT_Y = 240;

constexpr SpriteId COUNTDOWN_DIGITS[] = {SPR_DIGIT_3, SPR_DIGIT_2, SPR_DIGIT_1};
// Quitting and winning retire the flashes and blasts still on the field; they
// stay in their pools, never drawn again, and nothing ever clears those
// pools. So that a long session does not pile them up without end, a new game
// drops them once there are this many.
constexpr std::int32_t RETIRED_EFFECTS_KEPT = 200;

// Before a game the cannon's timer counts the frames of the countdown's step
// (in play it counts its animation, cannonAnimationFrames).
std::uint8_t& countdownStepFrames(Entity& player) {
  return player.timer;
}

bool held(const World& world, GameKey key) {
  return world.input.isHeld(key);
}

// The pass reads its keys: from here on the rules see them. Spent keys that
// were let go count again.
void readKeys(World& world, PassInput input) {
  world.input = input.heldKeys();
  world.spentKeys.held &= world.input.held;
}

// Held, and not still held from a press that already did something.
bool pressedAnew(const World& world, GameKey key) {
  return held(world, key) && !world.spentKeys.isHeld(key);
}

void spend(World& world, GameKey key) {
  world.spentKeys.press(key);
}

PassOutput titleFrame(World& world, PassInput input) {
  lockScreen(world);
  clearScreen(world.screen);
  runTitleDots(world);
  drawTitleLines(world);
  // The title rests after its frame as play does, so its dots fly at the
  // game's own pace on every machine.
  PassOutput output = unlockScreen(FRAME_PAUSE_MS);
  // The title reads its keys after the frame is shown. One press does one
  // thing: an Esc still held from quitting a game does not end the program,
  // and a held L switches the language once.
  readKeys(world, input);
  if (pressedAnew(world, GameKey::ESC)) world.gameState = STATE_QUIT;
  if (pressedAnew(world, GameKey::L)) {
    spend(world, GameKey::L);
    world.english ^= 1;
    // The switch pauses a moment more. The screen stays as shown: the host
    // shows it after the pass, and the next frame starts from a clear screen.
    output.restMs += FRAME_PAUSE_MS;
  }
  // The Enter of Alt+Enter switches full screen and never starts a game,
  // even if Alt is let go first.
  if (held(world, GameKey::ENTER) && held(world, GameKey::ALT)) spend(world, GameKey::ENTER);
  // After the Esc test: Enter and Esc together start a game.
  if (pressedAnew(world, GameKey::ENTER)) startNewGame(world);
  return output;
}

PassOutput countdownFrame(World& world) {
  Entity& player = world.player;
  if (countdownStepFrames(player) < COUNTDOWN_STEP_FRAMES) {
    ++countdownStepFrames(player);
  } else {
    countdownStepFrames(player) = 0;
    if (world.countdownStep < LAST_COUNTDOWN_STEP) {
      ++world.countdownStep;
    } else {
      world.gameState = STATE_PLAYING;
    }
  }
  lockScreen(world);
  clearScreen(world.screen);
  runFallingStars(world);
  runCrossStars(world);
  if (world.countdownStep < LAST_COUNTDOWN_STEP) {
    putSprite(world.screen, COUNTDOWN_DIGIT_X, COUNTDOWN_DIGIT_Y,
              world.images[COUNTDOWN_DIGITS[world.countdownStep]]);
  }
  drawCannon(world);
  runAliens(world);
  drawShields(world);
  return unlockScreen(FRAME_PAUSE_MS);
}

void handleVolumeKeys(World& world) {
  if (held(world, GameKey::O) && world.sfxVolume > 0) {
    --world.sfxVolume;
    applyVolume(world);
  }
  if (held(world, GameKey::P) && world.sfxVolume < MAX_VOLUME) {
    ++world.sfxVolume;
    applyVolume(world);
  }
}

void rollForSaucer(World& world) {
  // The number is drawn in every play frame, whether or not it can matter.
  const int roll = rndInt(world.random, SAUCER_ROLL_RANGE);
  if (world.saucer.alive == 0 && roll == SAUCER_ROLL_HIT && world.capsule.alive == 0) {
    spawnSaucer(world);
  }
}

PassOutput playFrame(World& world, PassInput input) {
  // Play reads its keys before anything moves.
  readKeys(world, input);
  handleVolumeKeys(world);
  if (held(world, GameKey::Q) || held(world, GameKey::ESC)) {
    // The Esc that quit must be let go before Esc on the title ends the
    // program; after Q, an Esc pressed at once counts.
    if (held(world, GameKey::ESC)) spend(world, GameKey::ESC);
    // not-bug: frame-runs-on
    quitToTitle(world);
  }
  if (world.player.alive == 1) {
    updateCannon(world);
  } else {
    updateRespawn(world);
  }
  rollForSaucer(world);
  if (bossDying(world)) runBossDeathSequence(world);

  lockScreen(world);
  clearScreen(world.screen);
  runFallingStars(world);
  runCrossStars(world);
  drawCannon(world);
  drawShields(world);
  drawStatusLine(world);
  // not-bug: shots-meet-last-frames-aliens
  runPlayerShots(world);
  drawPlayerShots(world);
  runAlienBombs(world);
  drawAlienBombs(world);
  moveSaucer(world);
  animateSaucer(world);
  drawSaucer(world);
  updateCapsule(world);
  animateCapsule(world);
  drawCapsule(world);
  runAliens(world);
  runBoss(world);
  runImpacts(world);
  runExplosions(world);
  return unlockScreen(FRAME_PAUSE_MS);
}

PassOutput victoryFrame(World& world) {
  lockScreen(world);
  clearScreen(world.screen);
  drawVictoryScreen(world);
  // Only a key pressed after the screen appeared ends the wait.
  world.gameState = STATE_VICTORY_WAIT;
  return unlockScreen(0);
}

// The victory screen stands until a key goes down. The pass that sees one
// ends the wait and shows the title at once; the passes before it show
// nothing new and rest.
PassOutput victoryWaitFrame(World& world, PassInput input) {
  if (!input.isHeld(GameKey::ANY_KEY)) return {.shown = false, .restMs = FRAME_PAUSE_MS};
  // The press that ended the wait did its one thing: it must be let go
  // before Esc ends the program, L switches the language or Enter starts a
  // game.
  spend(world, GameKey::ESC);
  spend(world, GameKey::L);
  spend(world, GameKey::ENTER);
  world.gameState = STATE_TITLE;
  return titleFrame(world, input);
}

}  // namespace

PassOutput runPass(World& world, PassInput input) {
  ++world.pass;
  world.input = PassInput{};
  setColor(world.screen, COLOR_WHITE);
  switch (world.gameState) {
    case STATE_TITLE:
      return titleFrame(world, input);
    case STATE_COUNTDOWN:
      return countdownFrame(world);
    case STATE_PLAYING:
      return playFrame(world, input);
    case STATE_VICTORY:
      return victoryFrame(world);
    case STATE_VICTORY_WAIT:
      return victoryWaitFrame(world, input);
    default:
      return {};
  }
}

void startNewGame(World& world) {
  buildShields(world);
  // The screen is not cleared here: the title's frame on it is still to be
  // shown, and the countdown's first frame starts from a clear screen.
  initStars(world);
  Entity& player = world.player;
  player.x = CANNON_START_X;
  countdownStepFrames(player) = 0;
  fireCooldown(player) = 0;
  player.tripleShot = 0;
  player.tripleShotTimer = 0;
  player.alive = 1;
  playSound(world, SND_PLAYER_ENTER);
  world.playerFrame = 0;
  world.lives = START_LIVES;
  world.level = FIRST_LEVEL;
  world.countdownStep = 0;
  spawnWave(world);
  world.saucer.alive = 0;
  world.capsule.alive = 0;
  world.boss.alive = 0;
  world.bonusLetters.clear();
  for (EntityPool* pool : {&world.impacts, &world.explosions}) {
    if (pool->retiredCount() > RETIRED_EFFECTS_KEPT) pool->dropRetired();
  }
  world.gameState = STATE_COUNTDOWN;
  if (world.practice.level != 0)
    jumpToLevel(world, world.practice.level, world.practice.bonusLetters);
}

void quitToTitle(World& world) {
  clearFieldForTitle(world);
  world.gameState = STATE_TITLE;
}

}  // namespace zarnova
