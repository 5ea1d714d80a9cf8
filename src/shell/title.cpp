// The title dots and the seven lines. The dots start together from the centre
// at speed 1 and, as they leave the screen one by one, come back at random
// speeds from 2 to 5, so the spray spreads out.
#include "shell/title.h"

#include "base/random.h"
#include "gfx/font.h"
#include "play/heading.h"
#include "world/world.h"

namespace zarnova {
namespace {

constexpr int RESET_SPEEDS = 4;  // 2 to 5
constexpr int RESET_SLOWEST = 2;
constexpr std::uint8_t FIRST_SPEED = 1;

void aimDot(World& world, Entity& dot) {
  dot.targetX = rndInt(world.random, SCREEN_WIDTH);
  dot.targetY = rndInt(world.random, SCREEN_HEIGHT);
  headingDegrees(dot) = headingTo(TITLE_CENTRE_X, TITLE_CENTRE_Y, dot.targetX, dot.targetY);
}

// not-bug: title-dot-on-the-edge
bool offScreen(const Entity& dot) {
  return dot.x > SCREEN_WIDTH || dot.x < 0 || dot.y < 0 || dot.y > SCREEN_HEIGHT;
}

}  // namespace

int centredColumn(std::size_t characters) {
  return TITLE_CENTRE_X - static_cast<int>(FONT_CELL * characters) / 2;
}

void initTitleDots(World& world) {
  for (Entity& dot : world.titleDots) {
    dot.x = TITLE_CENTRE_X;
    dot.y = TITLE_CENTRE_Y;
    dot.speed = FIRST_SPEED;
    aimDot(world, dot);
  }
}

void runTitleDots(World& world) {
  for (Entity& dot : world.titleDots) {
    stepAlongHeading(dot);
    drawText(world.screen, static_cast<float>(dot.x), static_cast<float>(dot.y), ".");
    if (!offScreen(dot)) continue;
    dot.x = TITLE_CENTRE_X;
    dot.y = TITLE_CENTRE_Y;
    dot.speed = static_cast<std::uint8_t>(rndInt(world.random, RESET_SPEEDS) + RESET_SLOWEST);
    aimDot(world, dot);
  }
}

void drawTitleLines(World& world) {
  for (const TitleLine& line : TITLE_LINES) {
    const std::string_view text = world.english ? line.english : line.hungarian;
    const int x = (line.x == CENTRED) ? centredColumn(text.size()) : line.x;
    drawText(world.screen, static_cast<float>(x), static_cast<float>(line.y), text);
  }
}

}  // namespace zarnova
