// The started-up game both benchmarks (native and in the page) measure: a
// platform whose present copies the frame the way a display texture update
// does, and whose sleeps and waits cost nothing, and the recording sound
// library.
#pragma once

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "door/platform.h"
#include "platform/headless/recording_sound_library.h"
#include "shell/startup.h"
#include "world/world.h"

namespace zarnova {

class CopyingPlatform final : public Platform {
 public:
  bool openWindow() override { return true; }
  void present(const Screen& screen) override {
    std::memcpy(texture_.data(), screen.pixels.data(), texture_.size() * sizeof(Color));
  }
  PassInput readInput() override { return {}; }
  void sleepMs(int) override {}
  std::uint64_t clockSeed() override { return 12345; }
  bool loadBmpInto(const std::string&, Image&) override { return false; }

 private:
  std::vector<Color> texture_ = std::vector<Color>(SCREEN_WIDTH * SCREEN_HEIGHT);
};

struct Machine {
  CopyingPlatform platform;
  RecordingSoundLibrary sound;
  std::unique_ptr<World> world = std::make_unique<World>();

  Machine() {
    world->platform = &platform;
    world->soundLibrary = &sound;
    startUp(*world);
  }
};

}  // namespace zarnova
