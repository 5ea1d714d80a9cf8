// The sprite set: 23 built-in tables of colour codes, the images made from
// them at start-up, and the boss picture read from foell.bmp.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "gfx/screen.h"
#include "state/sprite_id.h"

namespace zarnova {

constexpr int SPRITE_TABLE_COUNT = SPR_BOSS;  // 23 tables; the boss has none
constexpr int BOSS_WIDTH = 205;
constexpr int BOSS_HEIGHT = 160;
// The boss picture, read from the working directory at start-up.
constexpr const char* BOSS_BITMAP_FILE = "foell.bmp";

// A colour code names one colour; code 0 is the transparent key.
using ColorCode = int;

// A built-in picture: its width, its height, then one character per pixel,
// row by row from the top, each row from the left. '.' is code 0 and the
// digits '1' to '9' are their codes. Spaces in the text are ignored, so a
// table can be laid out as a grid.
struct SpriteTable {
  int width;
  int height;
  std::string_view codes;
};

// The colour of a code; codes outside 0..9 have none.
bool colorOfCode(ColorCode code, Color& color);

// Table n (1 to 23) is spriteTable(SpriteId(n - 1)).
const SpriteTable& spriteTable(SpriteId id);

// Calls visit(column, row, code) for every pixel of the table, in row order.
template <class Visit>
void forEachCode(const SpriteTable& table, Visit visit) {
  int index = 0;
  for (char c : table.codes) {
    if (c == ' ' || c == '\n') continue;
    const ColorCode code = (c == '.') ? 0 : c - '0';
    visit(index % table.width, index / table.width, code);
    ++index;
  }
}

// Sets the current drawing colour to the code's colour and plots (x, y) with
// it; an unknown code keeps the current colour.
void plotCode(Screen& screen, ColorCode code, int x, int y);

// A new image of the table's size, and the table drawn on the screen with its
// first pixel at (0, 0): every pixel of the block is written.
Image makeSprite(Screen& screen, const SpriteTable& table, int width, int height);

// Builds the 23 images through the screen, group by group, then the boss
// image as an opaque black box of its size, for foell.bmp to be read into
// (start-up's loadSprites, shell/startup.h).
void makeSprites(Screen& screen, std::array<Image, SPRITE_COUNT>& images);
// Readies every image for drawing (prepareSprite), once all are made.
void prepareSprites(std::array<Image, SPRITE_COUNT>& images);

}  // namespace zarnova
