// Start-up and shutdown, in the orders the game has always kept: dice, sound,
// pools, shield slots, window, sprites, title dots; then, at the end, the
// images in their groups, the samples, and the sound library.
#include "shell/startup.h"

#include <array>

#include "play/shields.h"
#include "play/sounds.h"
#include "shell/display.h"
#include "shell/title.h"
#include "world/world.h"

namespace zarnova {
namespace {

// not-bug: destroy-order
constexpr std::array<SpriteId, SPRITE_COUNT> DESTROY_ORDER = {
    SPR_PLAYER_A, SPR_IMPACT_A, SPR_BLAST_A,   SPR_ALIEN1_A,    SPR_ALIEN2_A, SPR_ALIEN3_A,
    SPR_ALIEN4_A, SPR_SAUCER_A, SPR_CAPSULE_A, SPR_PLAYER_B,    SPR_IMPACT_B, SPR_BLAST_B,
    SPR_ALIEN1_B, SPR_ALIEN2_B, SPR_ALIEN3_B,  SPR_ALIEN4_B,    SPR_SAUCER_B, SPR_CAPSULE_B,
    SPR_DIGIT_3,  SPR_DIGIT_2,  SPR_DIGIT_1,   SPR_PLAYER_SHOT, SPR_BOMB,     SPR_BOSS};

// not-bug: shield-slots-4
// The shields are placed from a count of 128-pixel slots, found by stepping a
// cursor across the screen: it ends at x 640 with 4 slots, of which shields
// stand in slots 1 to 3.
std::uint8_t countShieldSlots() {
  int x = SHIELD_SLOT_START;
  std::uint8_t slots = 0;
  do {
    x += SHIELD_SLOT_STEP;
    ++slots;
  } while (x <= SHIELD_SLOT_LAST);
  return slots;
}

}  // namespace

bool startUp(World& world) {
  seedRandom(world.random, world.platform->clockSeed());
  openSounds(world);
  // The five pools already stand empty, each with room for one record.
  world.shieldSlots = countShieldSlots();
  if (!openScreen(world)) {
    closeSounds(world);
    return false;
  }
  loadSprites(world);
  initTitleDots(world);
  world.gameState = STATE_TITLE;
  world.english = 0;
  world.bonusLetters.clear();
  return true;
}

void loadSprites(World& world) {
  makeSprites(world.screen, world.images);
  world.platform->loadBmpInto(BOSS_BITMAP_FILE, world.images[SPR_BOSS]);
  prepareSprites(world.images);
}

void shutDown(World& world) {
  for (SpriteId id : DESTROY_ORDER)
    destroyImage(world.images[id]);
  closeSounds(world);
}

}  // namespace zarnova
