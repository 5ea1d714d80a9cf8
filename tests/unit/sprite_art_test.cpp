// Checks the drawn art: each alien, saucer and burst table has its size and
// exactly its colours, and the font has a distinct, spaced glyph for every
// letter and digit, all standing on one line with the descenders below it.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "gfx/font.h"
#include "gfx/sprite_tables.h"
#include "gfx/sprites.h"

namespace zarnova {
namespace {

struct ArtCase {
  const char* name;
  const SpriteTable& table;
  int width;
  int height;
  std::set<ColorCode> codes;  // every drawn code, the transparent 0 left out
};

const ArtCase ART_CASES[] = {
    {"BLAST_A", sprite_tables::BLAST_A, 32, 32, {2, 6}},
    {"BLAST_B", sprite_tables::BLAST_B, 32, 32, {2, 6}},
    {"ALIEN1_A", sprite_tables::ALIEN1_A, 32, 32, {1}},
    {"ALIEN1_B", sprite_tables::ALIEN1_B, 32, 32, {1}},
    {"ALIEN2_A", sprite_tables::ALIEN2_A, 32, 32, {2, 3, 4, 7}},
    {"ALIEN2_B", sprite_tables::ALIEN2_B, 32, 32, {2, 3, 4, 7}},
    {"SAUCER_A", sprite_tables::SAUCER_A, 48, 26, {2, 3, 4, 6}},
    {"SAUCER_B", sprite_tables::SAUCER_B, 48, 26, {2, 3, 4, 6}},
    {"ALIEN3_A", sprite_tables::ALIEN3_A, 32, 32, {1, 2, 3, 4, 5, 7}},
    {"ALIEN3_B", sprite_tables::ALIEN3_B, 32, 32, {1, 2, 3, 4, 5, 7}},
    {"ALIEN4_A", sprite_tables::ALIEN4_A, 32, 32, {1, 3, 4, 5, 7}},
    {"ALIEN4_B", sprite_tables::ALIEN4_B, 32, 32, {3, 7}},
};

// The table's pixels as rows of codes, and how many pixels its text holds.
struct Decoded {
  std::map<int, std::map<int, ColorCode>> rows;
  int pixelCount = 0;
};

Decoded decode(const SpriteTable& table) {
  Decoded decoded;
  forEachCode(table, [&](int column, int row, ColorCode code) {
    decoded.rows[row][column] = code;
    ++decoded.pixelCount;
  });
  return decoded;
}

TEST(SpriteArt, EveryTableHasItsSizeAndExactlyItsColours) {
  for (const ArtCase& art : ART_CASES) {
    SCOPED_TRACE(art.name);
    EXPECT_EQ(art.table.width, art.width);
    EXPECT_EQ(art.table.height, art.height);
    const Decoded decoded = decode(art.table);
    EXPECT_EQ(decoded.pixelCount, art.width * art.height);
    std::set<ColorCode> used;
    for (const auto& [row, columns] : decoded.rows) {
      for (const auto& [column, code] : columns) {
        if (code != 0) used.insert(code);
      }
    }
    EXPECT_EQ(used, art.codes);
  }
}

TEST(SpriteArt, SquidWithLegsDrawnInLeavesItsLastFiveRowsEmpty) {
  constexpr int FIRST_EMPTY_ROW = 27;
  const Decoded decoded = decode(sprite_tables::ALIEN1_B);
  for (int row = FIRST_EMPTY_ROW; row < sprite_tables::ALIEN1_B.height; ++row) {
    for (int column = 0; column < sprite_tables::ALIEN1_B.width; ++column) {
      EXPECT_EQ(decoded.rows.at(row).at(column), 0) << "row " << row << ", column " << column;
    }
  }
}

TEST(SpriteArt, SaucerFramesDifferOnlyInLightsMovedFourPixels) {
  constexpr int LIGHT_ROW = 16;
  constexpr int LIGHT_SHIFT = 4;
  constexpr ColorCode LIGHT = 2;
  const Decoded first = decode(sprite_tables::SAUCER_A);
  const Decoded second = decode(sprite_tables::SAUCER_B);
  const int width = sprite_tables::SAUCER_A.width;
  for (int row = 0; row < sprite_tables::SAUCER_A.height; ++row) {
    if (row == LIGHT_ROW) continue;
    EXPECT_EQ(first.rows.at(row), second.rows.at(row)) << "row " << row;
  }
  int lights = 0;
  for (int column = 0; column < width; ++column) {
    if (first.rows.at(LIGHT_ROW).at(column) != LIGHT) continue;
    ++lights;
    const int moved = column + LIGHT_SHIFT;
    if (moved < width) {
      EXPECT_EQ(second.rows.at(LIGHT_ROW).at(moved), LIGHT) << column;
    }
    EXPECT_NE(second.rows.at(LIGHT_ROW).at(column), LIGHT) << column;
  }
  EXPECT_GT(lights, 0);
}

bool isLit(const Glyph& glyph) {
  for (std::uint8_t row : glyph) {
    if (row != 0) return true;
  }
  return false;
}

TEST(Font, EveryPrintableCharacterButSpaceHasPixels) {
  EXPECT_FALSE(isLit(glyphFor(' ')));
  for (char c = '!'; c <= '~'; ++c) {
    EXPECT_TRUE(isLit(glyphFor(c))) << "'" << c << "'";
  }
}

TEST(Font, CharactersOutsideThePrintableRangeAreBlank) {
  for (char c : {'\0', '\n', '\x1f', '\x7f', static_cast<char>(0xE9)}) {
    EXPECT_FALSE(isLit(glyphFor(c))) << static_cast<int>(static_cast<unsigned char>(c));
  }
}

TEST(Font, LettersAndDigitsAllHaveTheirOwnGlyph) {
  std::string characters;
  for (const auto& [first, last] :
       {std::pair{'0', '9'}, std::pair{'A', 'Z'}, std::pair{'a', 'z'}}) {
    for (char c = first; c <= last; ++c) {
      characters += c;
    }
  }
  std::map<Glyph, char> owner;
  for (char c : characters) {
    const auto [it, added] = owner.emplace(glyphFor(c), c);
    EXPECT_TRUE(added) << "'" << c << "' looks like '" << it->second << "'";
  }
}

// Small letters differ in at least this many pixels, so that none reads as
// another at 1x (a g that folded its tail into the body once read as an s).
constexpr int SMALL_LETTER_MIN_DIFFERENCE = 4;

int differingPixels(const Glyph& a, const Glyph& b) {
  int count = 0;
  for (std::size_t row = 0; row < a.size(); ++row) {
    count += std::popcount(static_cast<unsigned>(a[row] ^ b[row]));
  }
  return count;
}

TEST(Font, SmallLettersStayApartByMoreThanAPixelOrTwo) {
  for (char a = 'a'; a <= 'z'; ++a) {
    for (char b = static_cast<char>(a + 1); b <= 'z'; ++b) {
      EXPECT_GE(differingPixels(glyphFor(a), glyphFor(b)), SMALL_LETTER_MIN_DIFFERENCE)
          << "'" << a << "' and '" << b << "'";
    }
  }
}

constexpr int BASELINE_ROW = FONT_CELL - 2;
constexpr int DESCENDER_ROW = FONT_CELL - 1;

int lowestLitRow(const Glyph& glyph) {
  for (int row = FONT_CELL - 1; row >= 0; --row) {
    if (glyph[static_cast<std::size_t>(row)] != 0) return row;
  }
  return -1;
}

// Capitals, digits and small letters stand on one line; only the tails of g,
// j, p, q and y hang below it, into the cell's last row. No other character
// reaches that row, so a line of text below never touches one above.
TEST(Font, LettersStandOnOneLineAndOnlyDescendersHangBelowIt) {
  const std::string descenders = "gjpqy";
  for (const auto& [first, last] :
       {std::pair{'0', '9'}, std::pair{'A', 'Z'}, std::pair{'a', 'z'}}) {
    for (char c = first; c <= last; ++c) {
      const int expected = descenders.find(c) != std::string::npos ? DESCENDER_ROW : BASELINE_ROW;
      EXPECT_EQ(lowestLitRow(glyphFor(c)), expected) << "'" << c << "'";
    }
  }
  for (char c = FONT_FIRST_CHAR; c <= FONT_LAST_CHAR; ++c) {
    if (descenders.find(c) != std::string::npos) continue;
    EXPECT_EQ(glyphFor(c)[DESCENDER_ROW], 0) << "'" << c << "'";
  }
}

// The last column of every cell stays clear, so neighbours on a line never
// touch.
TEST(Font, LastColumnStaysClearSoNeighboursNeverTouch) {
  constexpr std::uint8_t LAST_COLUMN_BIT = 0x01;
  for (char c = FONT_FIRST_CHAR; c <= FONT_LAST_CHAR; ++c) {
    for (std::uint8_t row : glyphFor(c)) {
      EXPECT_EQ(row & LAST_COLUMN_BIT, 0) << "'" << c << "'";
    }
  }
}

}  // namespace
}  // namespace zarnova
