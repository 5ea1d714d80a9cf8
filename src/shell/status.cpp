// The texts themselves. The status line takes the colour last set in the
// frame: yellow while a shield brick stands (drawShields set it), white when
// none does.
#include "shell/status.h"

#include "gfx/font.h"
#include "world/world.h"

namespace zarnova {
namespace {

struct VictoryLine {
  int x;
  int y;
  const char* hungarian;
  const char* english;
};

constexpr VictoryLine VICTORY_LINES[] = {
    {250, 10, "GRATULALOK! GYOZTEL!", "CONGRATULATIONS! YOU WIN!"},
    {100, 50, "NYOMJ EGY GOMBOT A FOLYTATASHOZ!", "PRESS A KEY TO CONTINUE!"},
};

}  // namespace

std::string statusText(const World& world) {
  const char* livesLabel = world.english ? "LIVES: " : "ELETEK: ";
  const char* levelLabel = world.english ? " LEVEL: " : " SZINT: ";
  return livesLabel + std::to_string(world.lives) + levelLabel + std::to_string(world.level);
}

void drawStatusLine(World& world) {
  drawText(world.screen, STATUS_X, STATUS_Y, statusText(world));
  const int width = FONT_CELL * static_cast<int>(world.bonusLetters.size());
  drawText(world.screen, static_cast<float>(BONUS_RIGHT_EDGE - width), STATUS_Y,
           world.bonusLetters);
}

void drawVictoryScreen(World& world) {
  for (const VictoryLine& line : VICTORY_LINES) {
    drawText(world.screen, static_cast<float>(line.x), static_cast<float>(line.y),
             world.english ? line.english : line.hungarian);
  }
}

}  // namespace zarnova
