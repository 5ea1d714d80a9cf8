// zarnova-gen-icon: the desktop icon, made from the game's own sprites: the
// green squid of the first wave above the cannon, on black, written as an XPM
// picture (plain text, which every desktop's icon theme reads).
//
//   zarnova-gen-icon OUTPUT.xpm [SCALE]
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "gfx/sprites.h"

namespace {

using zarnova::Color;

constexpr int SPRITE = 32;
constexpr int ICON = 64;  // the squid at the top, the cannon below it

void stamp(std::vector<Color>& canvas, const zarnova::SpriteTable& table, int left, int top) {
  zarnova::forEachCode(table, [&](int x, int y, zarnova::ColorCode code) {
    Color color = 0;
    if (code == 0 || !zarnova::colorOfCode(code, color)) return;
    canvas[static_cast<std::size_t>((top + y) * ICON + left + x)] = color;
  });
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: zarnova-gen-icon OUTPUT.xpm [SCALE]\n";
    return 2;
  }
  const int scale = argc > 2 ? std::atoi(argv[2]) : 1;
  if (scale < 1 || scale > 16) {
    std::cerr << "zarnova-gen-icon: SCALE must be 1 to 16\n";
    return 2;
  }
  std::vector<Color> canvas(ICON * ICON, zarnova::COLOR_BLACK);
  stamp(canvas, zarnova::spriteTable(zarnova::SPR_ALIEN1_A), (ICON - SPRITE) / 2, 0);
  stamp(canvas, zarnova::spriteTable(zarnova::SPR_PLAYER_A), (ICON - SPRITE) / 2, ICON - SPRITE);

  std::map<Color, char> symbols;
  for (Color c : canvas)
    symbols.emplace(c, 0);
  char next = 'a';
  for (auto& [color, symbol] : symbols)
    symbol = next++;

  std::ofstream out(argv[1]);
  const int size = ICON * scale;
  out << "/* XPM */\nstatic char *zarnova[] = {\n";
  out << '"' << size << ' ' << size << ' ' << symbols.size() << " 1\",\n";
  for (const auto& [color, symbol] : symbols) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "%06X", color & 0xFFFFFFu);
    out << '"' << symbol << " c #" << hex << "\",\n";
  }
  for (int y = 0; y < size; ++y) {
    out << '"';
    for (int x = 0; x < size; ++x) {
      out << symbols[canvas[static_cast<std::size_t>((y / scale) * ICON + x / scale)]];
    }
    out << '"' << (y + 1 < size ? ",\n" : "\n");
  }
  out << "};\n";
  if (!out) {
    std::cerr << "zarnova-gen-icon: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
