// The game's one font: 8 x 8 cells for the printable ASCII characters.
#pragma once

#include <array>
#include <cstdint>

namespace zarnova {

constexpr int FONT_CELL = 8;
constexpr char FONT_FIRST_CHAR = ' ';
constexpr char FONT_LAST_CHAR = '~';

// One byte per row, top row first; bit 7 is the leftmost pixel.
using Glyph = std::array<std::uint8_t, FONT_CELL>;

// The glyphs of ' ' to '~', in character order.
extern const std::array<Glyph, FONT_LAST_CHAR - FONT_FIRST_CHAR + 1> FONT_GLYPHS;

// The glyph of a character; characters outside ' '..'~' draw as blank cells.
const Glyph& glyphFor(char c);

}  // namespace zarnova
