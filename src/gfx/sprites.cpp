// Turning the sprite tables into images at start-up: each table is plotted at
// the screen's corner and grabbed back, group by group, as the game always
// built them; then the boss's box, which start-up fills from its bitmap.
#include "gfx/sprites.h"

#include <array>

#include "gfx/sprite_tables.h"

namespace zarnova {
namespace {

constexpr std::array<Color, 10> CODE_COLORS = {
    TRANSPARENT_KEY, COLOR_GREEN,  COLOR_RED,  COLOR_BLUE, COLOR_WHITE,
    COLOR_BLACK,     COLOR_YELLOW, COLOR_GREY, COLOR_BLUE, COLOR_BLUE};

// Table n is entry n - 1, in SpriteId order.
constexpr std::array<const SpriteTable*, SPRITE_TABLE_COUNT> SPRITE_TABLES = {
    &sprite_tables::PLAYER_A, &sprite_tables::PLAYER_B,  &sprite_tables::PLAYER_SHOT,
    &sprite_tables::DIGIT_3,  &sprite_tables::DIGIT_2,   &sprite_tables::DIGIT_1,
    &sprite_tables::IMPACT_A, &sprite_tables::IMPACT_B,  &sprite_tables::BLAST_A,
    &sprite_tables::BLAST_B,  &sprite_tables::BOMB,      &sprite_tables::ALIEN1_A,
    &sprite_tables::ALIEN1_B, &sprite_tables::ALIEN2_A,  &sprite_tables::ALIEN2_B,
    &sprite_tables::SAUCER_A, &sprite_tables::SAUCER_B,  &sprite_tables::ALIEN3_A,
    &sprite_tables::ALIEN3_B, &sprite_tables::CAPSULE_A, &sprite_tables::CAPSULE_B,
    &sprite_tables::ALIEN4_A, &sprite_tables::ALIEN4_B};

// Images of one size are built over each other at the screen's corner; the
// screen is cleared after the last of each group.
constexpr std::array<int, 12> GROUP_ENDS = {
    SPR_PLAYER_B, SPR_PLAYER_SHOT, SPR_DIGIT_1,  SPR_IMPACT_B, SPR_BLAST_B,   SPR_BOMB,
    SPR_ALIEN1_B, SPR_ALIEN2_B,    SPR_SAUCER_B, SPR_ALIEN3_B, SPR_CAPSULE_B, SPR_ALIEN4_B};

bool endsGroup(int id) {
  for (int end : GROUP_ENDS) {
    if (end == id) return true;
  }
  return false;
}

}  // namespace

bool colorOfCode(ColorCode code, Color& color) {
  if (code < 0 || code >= static_cast<ColorCode>(CODE_COLORS.size())) return false;
  color = CODE_COLORS[static_cast<std::size_t>(code)];
  return true;
}

const SpriteTable& spriteTable(SpriteId id) {
  return *SPRITE_TABLES[id];
}

void plotCode(Screen& screen, ColorCode code, int x, int y) {
  Color color = 0;
  if (colorOfCode(code, color)) setColor(screen, color);
  plot(screen, static_cast<float>(x), static_cast<float>(y));
}

Image makeSprite(Screen& screen, const SpriteTable& table, int width, int height) {
  Image image = createImage(width, height);
  forEachCode(table,
              [&](int column, int row, ColorCode code) { plotCode(screen, code, column, row); });
  return image;
}

void makeSprites(Screen& screen, std::array<Image, SPRITE_COUNT>& images) {
  for (int id = 0; id < SPRITE_TABLE_COUNT; ++id) {
    const SpriteTable& table = spriteTable(static_cast<SpriteId>(id));
    Image& image = images[static_cast<std::size_t>(id)];
    image = makeSprite(screen, table, table.width, table.height);
    grabImage(screen, 0, 0, table.width - 1, table.height - 1, image);
    if (endsGroup(id)) clearScreen(screen);
  }
  // The boss starts as an opaque black copy of the cleared corner, so that a
  // missing bitmap still leaves a box of the right size.
  Image& boss = images[SPR_BOSS];
  boss = createImage(BOSS_WIDTH, BOSS_HEIGHT);
  grabImage(screen, 0, 0, BOSS_WIDTH - 1, BOSS_HEIGHT - 1, boss);
}

void prepareSprites(std::array<Image, SPRITE_COUNT>& images) {
  for (Image& image : images)
    prepareSprite(image);
}

}  // namespace zarnova
