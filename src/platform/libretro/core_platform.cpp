// Frames and bitmaps for the core.
#include "platform/libretro/core_platform.h"

#include <algorithm>

namespace zarnova {

void CorePlatform::present(const Screen& screen) {
  if (screen.pixels.size() != frame.size()) return;
  // XRGB8888: the frontend ignores the top byte, which is kept clear.
  std::transform(screen.pixels.begin(), screen.pixels.end(), frame.begin(),
                 [](Color c) { return c & 0x00FFFFFFu; });
  ++framesPresented;
}

bool CorePlatform::loadBmpInto(const std::string& path, Image& image) {
  return loadBitmap_ && loadBitmap_(path, image);
}

}  // namespace zarnova
