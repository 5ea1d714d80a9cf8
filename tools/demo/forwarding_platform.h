// A platform that passes everything on to another one; the demo tool's
// platforms change one or two of its answers.
#pragma once

#include "door/platform.h"

namespace zarnova {

class ForwardingPlatform : public Platform {
 public:
  explicit ForwardingPlatform(Platform& inner) : inner_(inner) {}

  bool openWindow() override { return inner_.openWindow(); }
  void present(const Screen& screen) override { inner_.present(screen); }
  PassInput readInput() override { return inner_.readInput(); }
  void sleepMs(int milliseconds) override { inner_.sleepMs(milliseconds); }
  std::uint64_t clockSeed() override { return inner_.clockSeed(); }
  bool quitRequested() override { return inner_.quitRequested(); }
  bool pauseWanted() override { return inner_.pauseWanted(); }
  void waitWhilePaused() override { inner_.waitWhilePaused(); }
  bool loadBmpInto(const std::string& path, Image& image) override {
    return inner_.loadBmpInto(path, image);
  }

 protected:
  Platform& inner_;
};

}  // namespace zarnova
