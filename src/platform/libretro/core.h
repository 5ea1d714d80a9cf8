// The game as a libretro core: one World started over the core's platform
// and mixer, one pass per retro_run with the input the frontend reports, the
// frame and a frame's share of the sound handed back, save states, and a
// demo given as content replayed and checked against its hashes.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "demo/demo_file.h"
#include "demo/demo_replay.h"
#include "platform/libretro/core_files.h"
#include "platform/libretro/core_input.h"
#include "platform/libretro/core_mixer.h"
#include "platform/libretro/core_platform.h"
#include "platform/libretro/frontend.h"
#include "platform/libretro/save_state.h"
#include "world/world.h"

namespace zarnova {

// The pace the frontend keeps: the desktop's passes a second in play (10 ms
// of rest after each frame and the frame's own time, measured at 93 to 94.5
// under Xvfb), and the rate the desktop mixes at.
constexpr double CORE_PASSES_PER_SECOND = 94.0;
constexpr int CORE_SAMPLE_RATE = 44000;

// The samples of one frame: the rate over the pace, a whole number each
// frame, the fractions carried so that AUDIO_PERIOD frames hold exactly
// their share.
constexpr int AUDIO_PERIOD = 47;             // 94 / gcd(44000, 94)
constexpr int AUDIO_PERIOD_SAMPLES = 22000;  // 44000 * 47 / 94
constexpr int MAX_FRAME_SAMPLES = AUDIO_PERIOD_SAMPLES / AUDIO_PERIOD + 1;

class Core {
 public:
  explicit Core(Frontend& frontend);
  ~Core();
  Core(const Core&) = delete;
  Core& operator=(const Core&) = delete;

  // Starts the game, with a demo to replay when `demoBytes` is given.
  bool loadGame(const std::optional<std::span<const unsigned char>>& demoBytes);
  void unload();
  void reset();
  void run();
  void keyEvent(bool down, unsigned retroKey) { input_.keyEvent(down, retroKey); }

  std::size_t stateSize() const { return saveStateSize(); }
  bool saveState(std::span<std::uint8_t> out);
  bool loadState(std::span<const std::uint8_t> state);

  const World& world() const { return *world_; }

 private:
  void startGame();
  PassInput readFrontendInput();
  void afterDemoPass();
  void endDemo();
  void sayToPlayer(const std::string& line, retro_log_level level);
  bool loadBitmap(const std::string& path, Image& image);
  void pushSound();
  void readOptions();

  Frontend& frontend_;
  CoreFiles files_;
  CoreMixer mixer_;
  std::unique_ptr<CorePlatform> platform_;
  std::unique_ptr<World> world_;
  CoreInput input_;
  std::optional<Demo> demo_;
  std::unique_ptr<DemoInput> demoInput_;
  std::unique_ptr<DemoChecker> demoChecker_;
  bool demoOver_ = false;
  bool shutDownAsked_ = false;
  bool logPasses_ = false;
  std::uint32_t audioPhase_ = 0;
  std::array<std::int16_t, 2 * MAX_FRAME_SAMPLES> audio_{};
  std::bitset<RETROK_LAST> keysHeld_;
};

}  // namespace zarnova
