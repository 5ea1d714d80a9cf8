// The game's door to the machine inside a libretro frontend: no window, no
// clock of its own. A finished frame is copied into the picture the core
// hands the frontend (XRGB8888); the rests do nothing, since the frontend
// paces the passes; bitmaps come through the core's files and decoder.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "door/platform.h"
#include "gfx/screen.h"

namespace zarnova {

class CorePlatform final : public Platform {
 public:
  using LoadBitmap = std::function<bool(const std::string& path, Image& image)>;

  CorePlatform(std::uint64_t seed, LoadBitmap loadBitmap)
      : seed_(seed), loadBitmap_(std::move(loadBitmap)) {}

  bool openWindow() override { return true; }
  void present(const Screen& screen) override;
  // The core hands each pass its input itself (runPass); this is the last.
  PassInput readInput() override { return input; }
  void sleepMs(int) override {}
  std::uint64_t clockSeed() override { return seed_; }
  bool loadBmpInto(const std::string& path, Image& image) override;

  PassInput input;
  // The picture as last shown, 0x00RRGGBB.
  std::vector<std::uint32_t> frame = std::vector<std::uint32_t>(SCREEN_WIDTH * SCREEN_HEIGHT, 0);
  // Passes that showed a frame, counted by the core.
  std::uint64_t framesPresented = 0;

 private:
  std::uint64_t seed_;
  LoadBitmap loadBitmap_;
};

}  // namespace zarnova
