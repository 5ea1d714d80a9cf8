// Which picture an entity shows: the sprite set's images by number.
#pragma once

#include <cstdint>

namespace zarnova {

// One image per table, in table order, then the boss. Pairs are stored A then
// B so that a 0 or 1 picks the frame.
enum SpriteId : std::uint8_t {
  SPR_PLAYER_A,
  SPR_PLAYER_B,
  SPR_PLAYER_SHOT,
  SPR_DIGIT_3,
  SPR_DIGIT_2,
  SPR_DIGIT_1,
  SPR_IMPACT_A,
  SPR_IMPACT_B,
  SPR_BLAST_A,
  SPR_BLAST_B,
  SPR_BOMB,
  SPR_ALIEN1_A,
  SPR_ALIEN1_B,
  SPR_ALIEN2_A,
  SPR_ALIEN2_B,
  SPR_SAUCER_A,
  SPR_SAUCER_B,
  SPR_ALIEN3_A,
  SPR_ALIEN3_B,
  SPR_CAPSULE_A,
  SPR_CAPSULE_B,
  SPR_ALIEN4_A,
  SPR_ALIEN4_B,
  SPR_BOSS,
  SPRITE_COUNT
};

}  // namespace zarnova
