// The pause: its line, its picture, its sound held, and the first input
// after it.
#include "shell/pause.h"

#include <algorithm>

#include "gfx/font.h"
#include "world/world.h"

namespace zarnova {
namespace {

constexpr std::string_view PAUSE_LINE_HUNGARIAN = "SZUNET - NYOMJ EGY GOMBOT!";
constexpr std::string_view PAUSE_LINE_ENGLISH = "PAUSED - PRESS A KEY!";
// The band behind the line, so it reads over stars, aliens and bombs alike.
constexpr int PAUSE_BAND_MARGIN = 4;
constexpr int PAUSE_LINE_Y = SCREEN_HEIGHT / 2 - FONT_CELL / 2;

}  // namespace

std::string_view pauseLine(bool english) {
  return english ? PAUSE_LINE_ENGLISH : PAUSE_LINE_HUNGARIAN;
}

void drawPauseLine(Screen& screen, bool english) {
  const std::string_view text = pauseLine(english);
  // One cell per byte of text, which holds because both lines are plain ASCII; an accented UTF-8
  // letter would count twice and push the line off centre.
  const int width = FONT_CELL * static_cast<int>(text.size());
  const int left = (SCREEN_WIDTH - width) / 2;
  const int bandTop = PAUSE_LINE_Y - PAUSE_BAND_MARGIN;
  const int bandBottom = PAUSE_LINE_Y + FONT_CELL + PAUSE_BAND_MARGIN;
  // Both ends are half-open, so the band is FONT_CELL + 8 rows high.
  for (int y = bandTop; y < bandBottom; ++y) {
    const auto row = screen.pixels.begin() + static_cast<std::ptrdiff_t>(y) * SCREEN_WIDTH;
    std::fill(row + (left - PAUSE_BAND_MARGIN), row + (left + width + PAUSE_BAND_MARGIN),
              BACKGROUND_COLOR);
  }
  // Saved and put back below, so the caller's drawing colour survives.
  const Color color = screen.color;
  screen.color = COLOR_WHITE;
  drawText(screen, static_cast<float>(left), static_cast<float>(PAUSE_LINE_Y), text);
  screen.color = color;
}

bool canPause(const World& world) {
  return world.gameState == STATE_COUNTDOWN || world.gameState == STATE_PLAYING;
}

void holdForPause(World& world) {
  world.soundLibrary->pauseAll();
}

// Only the pixels are copied and the band goes onto the copy, so world.screen keeps its frame
// without the pause line.
void drawPausedFrame(const World& world, Screen& picture) {
  picture.pixels = world.screen.pixels;
  drawPauseLine(picture, world.english != 0);
}

void endPause(World& world) {
  world.soundLibrary->resumeAll();
}

PassInput ResumeFilter::filter(PassInput input) {
  if (fresh_) {
    fresh_ = false;
    stillHeld_ = input.heldKeys().held;
    input.release(GameKey::ANY_KEY);
  }
  // A key leaves stillHeld_ once let go and cannot return before the next fresh start. With bits
  // 011 held at first, then 001, then 011, the results are 000, 000 and 010.
  stillHeld_ &= input.held;
  input.held = static_cast<std::uint16_t>(input.held & ~stillHeld_);
  return input;
}

}  // namespace zarnova
