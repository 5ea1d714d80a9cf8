// The 23 sprite tables, one namespace for all: those given pixel for pixel
// (sprite_tables.cpp) and the pictures drawn after their descriptions
// (sprite_art.cpp). spriteTable (gfx/sprites.h) finds them by SpriteId.
#pragma once

#include "gfx/sprites.h"

namespace zarnova::sprite_tables {

// Given pixel for pixel, in sprite_tables.cpp.
extern const SpriteTable PLAYER_A, PLAYER_B, PLAYER_SHOT;
extern const SpriteTable DIGIT_3, DIGIT_2, DIGIT_1;
extern const SpriteTable IMPACT_A, IMPACT_B, BOMB;
extern const SpriteTable CAPSULE_A, CAPSULE_B;

// Drawn after their descriptions, in sprite_art.cpp.
extern const SpriteTable BLAST_A, BLAST_B;
extern const SpriteTable ALIEN1_A, ALIEN1_B;
extern const SpriteTable ALIEN2_A, ALIEN2_B;
extern const SpriteTable SAUCER_A, SAUCER_B;
extern const SpriteTable ALIEN3_A, ALIEN3_B;
extern const SpriteTable ALIEN4_A, ALIEN4_B;

}  // namespace zarnova::sprite_tables
