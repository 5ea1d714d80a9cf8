// The status line of play (lives, level, bonus letters) and the victory
// screen, both in the current language and the current drawing colour.
#pragma once

#include <string>

namespace zarnova {

struct World;

constexpr int STATUS_X = 2;
constexpr int STATUS_Y = 470;
constexpr int BONUS_RIGHT_EDGE = 639;  // the last letter's cell ends at column 638

std::string statusText(const World& world);
void drawStatusLine(World& world);
void drawVictoryScreen(World& world);

}  // namespace zarnova
