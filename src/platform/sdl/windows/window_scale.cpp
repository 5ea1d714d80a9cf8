#include "platform/sdl/windows/window_scale.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace zarnova {
namespace {

// Windows draws a screen at 100 % at 96 dots an inch.
constexpr float UNSCALED_DPI = 96.0f;
// The window's frame and title bar take some of the screen too: the picture
// keeps at least a sixteenth of each side free for them.
constexpr int FRAME_SHARE = 16;

}  // namespace

int startingWindowScale(int displayIndex, int width, int height) {
  float dpi = 0.0f;
  if (SDL_GetDisplayDPI(displayIndex, &dpi, nullptr, nullptr) != 0 || dpi <= 0.0f) return 1;
  int scale = std::max(1, static_cast<int>(std::lround(dpi / UNSCALED_DPI)));
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(displayIndex, &usable) == 0 && width > 0 && height > 0) {
    const int roomWidth = usable.w - usable.w / FRAME_SHARE;
    const int roomHeight = usable.h - usable.h / FRAME_SHARE;
    scale = std::min({scale, roomWidth / width, roomHeight / height});
  }
  return std::max(1, scale);
}

}  // namespace zarnova
