// A small libretro frontend for the tests: loads a core with dlopen, as a
// frontend does, answers its questions, hands it keyboard and pad input, and
// keeps what it hands back (the frame, the sound, its log, its messages).
#pragma once

#include <libretro.h>

#include <array>
#include <bitset>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "demo/demo_file.h"
#include "state/pass_input.h"

namespace zarnova::test {

// A pass's line in the core's log (the option zarnova_pass_log).
struct PassLine {
  std::uint32_t pass = 0;
  std::uint16_t input = 0;
  std::uint64_t hash = 0;
  unsigned state = 0;  // gameState after the pass
};

class LoadedCore {
 public:
  // Loads the core at `path` and initialises it; `systemFolder` is the one
  // the frontend names (empty: none). Every pass is logged with its hash.
  explicit LoadedCore(const std::string& path, std::string systemFolder = {});
  ~LoadedCore();
  LoadedCore(const LoadedCore&) = delete;
  LoadedCore& operator=(const LoadedCore&) = delete;

  // With a demo's bytes as content, or none.
  bool loadGame(const std::vector<std::uint8_t>* content);
  void unloadGame();
  void reset();
  // One frame with the game's keys of `input` held on the keyboard (and a
  // key press of another key when its ANY_KEY asks for one that the held
  // keys do not give).
  void run(PassInput input);
  // One frame with the pads as they are set in `pads` and `sticks`.
  void runWithPads();
  std::vector<std::uint8_t> serialize();
  bool unserialize(std::span<const std::uint8_t> state);
  std::size_t serializeSize();
  retro_system_av_info avInfo();

  std::array<std::uint16_t, 4> pads{};
  std::array<std::int16_t, 4> sticks{};

  // What the core handed back.
  std::vector<std::uint32_t> frame;  // the last frame, 640 x 480
  unsigned frameWidth = 0;
  unsigned frameHeight = 0;
  std::vector<std::int16_t> audio;  // the last frame's samples, stereo
  std::vector<std::string> log;
  std::optional<PassLine> lastPass;  // from the last frame's log
  std::uint64_t seed = 0;            // the seed the core said it drew
  std::string lastMessage;
  bool shutdownAsked = false;
  bool keyboardCallbackSet = false;
  std::vector<std::string> inputDescriptions;
  std::map<std::string, std::string> options{{"zarnova_pass_log", "on"}};

  // Called by the trampolines.
  bool environment(unsigned command, void* data);
  void logged(retro_log_level level, const char* line);
  std::int16_t inputState(unsigned port, unsigned device, unsigned index, unsigned id);
  void videoRefresh(const void* data, unsigned width, unsigned height, std::size_t pitch);
  std::size_t audioBatch(const std::int16_t* data, std::size_t frames);

 private:
  template <class F>
  F symbol(const char* name);
  void runOnce();

  void* library_ = nullptr;
  std::string systemFolder_;
  std::bitset<RETROK_LAST> keys_;
  PassInput before_;
  retro_keyboard_event_t keyboard_ = nullptr;
  std::vector<std::uint8_t> content_;
  bool gameLoaded_ = false;

  void (*run_)() = nullptr;
  bool (*loadGame_)(const retro_game_info*) = nullptr;
  void (*unloadGame_)() = nullptr;
  std::size_t (*serializeSize_)() = nullptr;
  bool (*serialize_)(void*, std::size_t) = nullptr;
  bool (*unserialize_)(const void*, std::size_t) = nullptr;
  void (*deinit_)() = nullptr;
  void (*reset_)() = nullptr;
  void (*avInfo_)(retro_system_av_info*) = nullptr;
};

// A demo with the game's seed and start and no passes: as content, it
// starts the core as the demo's game started, and the player (the test, the
// demo's keys) takes over.
std::vector<std::uint8_t> startOf(const Demo& demo);

// The built core, and a copy of it that loads as a second instance.
std::string corePath();
std::string secondCorePath();

}  // namespace zarnova::test
