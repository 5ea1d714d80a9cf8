// The sprite tables given pixel for pixel (the others are drawn in
// sprite_art.cpp).
#pragma once

#include "gfx/sprites.h"

namespace zarnova::tables {

extern const SpriteTable PLAYER_A, PLAYER_B, PLAYER_SHOT;
extern const SpriteTable DIGIT_3, DIGIT_2, DIGIT_1;
extern const SpriteTable IMPACT_A, IMPACT_B, BOMB;
extern const SpriteTable CAPSULE_A, CAPSULE_B;

}  // namespace zarnova::tables
