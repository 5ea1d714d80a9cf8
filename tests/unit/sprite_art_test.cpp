// Checks the drawn art: each alien, saucer and burst table has its size and
// exactly its colours, and the font has a distinct, spaced glyph for every
// letter and digit.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "gfx/font.h"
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
    {"BLAST_A", art::BLAST_A, 32, 32, {2, 6}},
    {"BLAST_B", art::BLAST_B, 32, 32, {2, 6}},
    {"ALIEN1_A", art::ALIEN1_A, 32, 32, {1}},
    {"ALIEN1_B", art::ALIEN1_B, 32, 32, {1}},
    {"ALIEN2_A", art::ALIEN2_A, 32, 32, {2, 3, 4, 7}},
    {"ALIEN2_B", art::ALIEN2_B, 32, 32, {2, 3, 4, 7}},
    {"SAUCER_A", art::SAUCER_A, 48, 26, {2, 3, 4, 6}},
    {"SAUCER_B", art::SAUCER_B, 48, 26, {2, 3, 4, 6}},
    {"ALIEN3_A", art::ALIEN3_A, 32, 32, {1, 2, 3, 4, 5, 7}},
    {"ALIEN3_B", art::ALIEN3_B, 32, 32, {1, 2, 3, 4, 5, 7}},
    {"ALIEN4_A", art::ALIEN4_A, 32, 32, {1, 3, 4, 5, 7}},
    {"ALIEN4_B", art::ALIEN4_B, 32, 32, {3, 7}},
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
  const Decoded decoded = decode(art::ALIEN1_B);
  for (int row = FIRST_EMPTY_ROW; row < art::ALIEN1_B.height; ++row) {
    for (int column = 0; column < art::ALIEN1_B.width; ++column) {
      EXPECT_EQ(decoded.rows.at(row).at(column), 0) << "row " << row << ", column " << column;
    }
  }
}

TEST(SpriteArt, SaucerFramesDifferOnlyInLightsMovedFourPixels) {
  constexpr int LIGHT_ROW = 16;
  constexpr int LIGHT_SHIFT = 4;
  constexpr ColorCode LIGHT = 2;
  const Decoded first = decode(art::SAUCER_A);
  const Decoded second = decode(art::SAUCER_B);
  const int width = art::SAUCER_A.width;
  for (int row = 0; row < art::SAUCER_A.height; ++row) {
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

TEST(Font, LastColumnAndRowStayClearSoNeighboursNeverTouch) {
  constexpr std::uint8_t LAST_COLUMN_BIT = 0x01;
  for (char c = FONT_FIRST_CHAR; c <= FONT_LAST_CHAR; ++c) {
    const Glyph& glyph = glyphFor(c);
    EXPECT_EQ(glyph[FONT_CELL - 1], 0) << "'" << c << "'";
    for (std::uint8_t row : glyph) {
      EXPECT_EQ(row & LAST_COLUMN_BIT, 0) << "'" << c << "'";
    }
  }
}

}  // namespace
}  // namespace zarnova
