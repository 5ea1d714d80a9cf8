// zarnova-demo: records games played in the real window, shows them again,
// and checks them headless against their state hashes.
//
//   zarnova-demo record FILE [--seed N] [--level L [--bonus LETTERS]]
//   zarnova-demo play FILE
//   zarnova-demo verify FILE
//   zarnova-demo rehash FILE...
#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <memory>
#include <optional>

#include "demo/demo_recorder.h"
#include "demo/demo_replay.h"
#include "demo/state_hash.h"
#include "door/key_map.h"
#include "forwarding_platform.h"
#include "platform/headless/simulation.h"
#include "platform/sdl/sdl_bitmap.h"
#include "platform/sdl/sdl_mixer_library.h"
#include "platform/sdl/sdl_platform.h"
#include "play/levels.h"
#include "shell/main_loop.h"
#include "shell/startup.h"
#include "whole_number.h"
#include "world.h"

namespace zarnova {
namespace {

constexpr int EXIT_DIFFERS = 1;
constexpr int EXIT_UNREADABLE = 2;

// The window's platform with a seed fixed in advance, so that the recording
// knows it.
class SeededPlatform final : public ForwardingPlatform {
 public:
  SeededPlatform(Platform& inner, std::uint64_t seed) : ForwardingPlatform(inner), seed_(seed) {}
  std::uint64_t clockSeed() override { return seed_; }

 private:
  std::uint64_t seed_;
};

// The window's platform with the input of a demo instead of the keyboard's;
// the window's own keys (Alt+Enter, the close button) still work, and it
// asks to end after the demo's last pass.
class PlaybackPlatform final : public ForwardingPlatform {
 public:
  PlaybackPlatform(Platform& inner, const Demo& demo)
      : ForwardingPlatform(inner), demo_(demo), input_(demo) {}
  void watch(const World& world) { world_ = &world; }

  PassInput readInput() override {
    inner_.readInput();  // the window's own events go on
    return input_.inputAt(world_->pass + 1);
  }
  std::uint64_t clockSeed() override { return demo_.seed; }
  bool quitRequested() override { return world_->pass >= demo_.passes || inner_.quitRequested(); }

 private:
  const Demo& demo_;
  DemoInput input_;
  const World* world_ = nullptr;
};

// The game in its window over the given platform, as zarnova runs it, with
// afterPass told of every pass (and watch, if given, of the World before the
// game starts). Returns false when there is no window.
bool runInWindow(Platform& platform, const PracticeStart& practice, const AfterPass& afterPass,
                 PlaybackPlatform* watch = nullptr) {
  SdlMixerSoundLibrary soundLibrary;
  auto world = std::make_unique<World>();
  world->platform = &platform;
  world->soundLibrary = &soundLibrary;
  world->practice = practice;
  if (watch != nullptr) watch->watch(*world);
  if (!startUp(*world)) return false;
  runMainLoop(*world, afterPass);
  shutDown(*world);
  return true;
}

std::optional<Demo> readOrSay(const std::string& path) {
  DemoReadResult read = readDemoFile(path);
  if (!read.demo) std::cerr << "zarnova-demo: " << read.error << "\n";
  return read.demo;
}

// The demo being recorded, for the exit hook below: Xlib ends the program
// with exit() when the display goes away, and the game must not be lost.
struct Recording {
  DemoRecorder recorder;
  std::string path;
  bool saved = false;
};
Recording* recordingInProgress = nullptr;

bool save(Recording& recording) {
  const std::string error = writeDemoFile(recording.path, recording.recorder.demo());
  if (!error.empty()) std::cerr << "zarnova-demo: " << error << "\n";
  return error.empty();
}

int record(const std::string& path, std::optional<std::uint64_t> seed, int level,
           const std::string& bonus) {
  SdlPlatform window;
  // Without a display there is no game to record: found out before the sound
  // system has a chance to speak and before the file is touched, so an
  // earlier recording under that name stays as it was.
  if (!window.openDisplay()) return EXIT_DIFFERS;
  SeededPlatform platform(window, seed.value_or(window.clockSeed()));
  Recording recording{DemoRecorder(platform.clockSeed(), static_cast<std::uint8_t>(level), bonus),
                      path};
  // Refuse a file that cannot be written before the game, not after it.
  if (!save(recording)) return EXIT_UNREADABLE;
  recordingInProgress = &recording;
  std::atexit([] {
    if (recordingInProgress != nullptr && !recordingInProgress->saved) save(*recordingInProgress);
  });
  const PracticeStart practice{static_cast<std::uint8_t>(level), bonus};
  const bool ran = runInWindow(platform, practice, [&](World& world, PassInput input) {
    recording.recorder.recordPass(world, input);
    // Saved every hundred passes, so that even a lost display or a killed
    // program keeps all but the last second.
    if (recording.recorder.tookCheckpoint()) save(recording);
  });
  const bool saved = save(recording);
  recording.saved = true;
  recordingInProgress = nullptr;
  if (!ran) return EXIT_DIFFERS;
  const Demo demo = recording.recorder.demo();
  std::cout << "zarnova-demo: " << demo.passes << " passes recorded in " << path << ", final hash "
            << (demo.checkpoints.empty() ? hashToHex(0) : hashToHex(demo.checkpoints.back().hash))
            << "\n";
  return saved ? EXIT_SUCCESS : EXIT_UNREADABLE;
}

int play(const std::string& path) {
  const std::optional<Demo> demo = readOrSay(path);
  if (!demo) return EXIT_UNREADABLE;
  SdlPlatform window;
  if (!window.openDisplay()) return EXIT_DIFFERS;
  PlaybackPlatform platform(window, *demo);
  DemoChecker checker(*demo);
  bool differs = false;
  const bool ran = runInWindow(
      platform, practiceOf(*demo),
      [&](World& world, PassInput) {
        if (!differs) differs = !checker.checkPass(world);
      },
      &platform);
  if (!ran) return EXIT_DIFFERS;
  if (differs) {
    std::cerr << "zarnova-demo: " << path << ": " << describe(checker.verdict()) << "\n";
    return EXIT_DIFFERS;
  }
  return EXIT_SUCCESS;
}

int verify(const std::string& path) {
  const std::optional<Demo> demo = readOrSay(path);
  if (!demo) return EXIT_UNREADABLE;
  Simulation replay(*demo);
  const DemoVerdict verdict = verifyDemo(*demo, replay.world());
  std::cout << path << ": " << describe(verdict) << "\n";
  return verdict.matches ? EXIT_SUCCESS : EXIT_DIFFERS;
}

int rehash(const std::vector<std::string>& paths) {
  int status = EXIT_SUCCESS;
  for (const std::string& path : paths) {
    const std::optional<Demo> demo = readOrSay(path);
    if (!demo) {
      status = EXIT_UNREADABLE;
      continue;
    }
    std::string why;
    Simulation replay(*demo);
    const std::optional<Demo> fresh = rehashDemo(*demo, replay.world(), why);
    if (!fresh) {
      std::cerr << "zarnova-demo: " << path << ": " << why << "; record it again\n";
      status = EXIT_DIFFERS;
      continue;
    }
    const std::string error = writeDemoFile(path, *fresh);
    if (!error.empty()) {
      std::cerr << "zarnova-demo: " << error << "\n";
      status = EXIT_UNREADABLE;
      continue;
    }
    std::cout << path << ": hashes taken anew, final hash "
              << hashToHex(fresh->checkpoints.back().hash) << "\n";
  }
  return status;
}

}  // namespace
}  // namespace zarnova

int main(int argc, char** argv) {
  SDL_SetMainReady();
  CLI::App app{"zarnova-demo: record, show and check recorded games of ZARNOVA"};
  // Options start with "--" on every system: on Windows too, "/games/x.zdm" is a file.
  app.allow_windows_style_options(false);
  app.require_subcommand(1);

  std::string recordPath;
  std::string seedText;
  std::string levelText;
  std::string bonus;
  CLI::App* recordCommand = app.add_subcommand(
      "record", "play the game in its window and write the demo when the program ends");
  recordCommand->add_option("FILE", recordPath, "the demo file to write")->required();
  CLI::Option* seedOption = recordCommand->add_option(
      "--seed", seedText, "the random stream's seed, 0 to 2^64-1 (default: from the clock)");
  CLI::Option* levelOption = recordCommand->add_option(
      "--level", levelText,
      "start new games at this level (1 to " + std::to_string(zarnova::BOSS_LEVEL) + ", the boss)");
  recordCommand->add_option("--bonus", bonus, "with --level: the bonus letters already earned")
      ->needs(levelOption);

  std::string playPath;
  CLI::App* playCommand =
      app.add_subcommand("play", "show a demo in the window at the game's own pace");
  playCommand->add_option("FILE", playPath, "the demo file")->required();

  std::string verifyPath;
  CLI::App* verifyCommand = app.add_subcommand(
      "verify", "replay a demo headless: exit 0 if every hash matches, 1 if not, 2 if unreadable");
  verifyCommand->add_option("FILE", verifyPath, "the demo file")->required();

  std::vector<std::string> rehashPaths;
  CLI::App* rehashCommand = app.add_subcommand(
      "rehash", "take a demo's hashes anew from a replay, after a rule was changed on purpose");
  rehashCommand->add_option("FILE", rehashPaths, "the demo files")->required();

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& help) {
    return app.exit(help);
  } catch (const CLI::CallForAllHelp& help) {
    return app.exit(help);
  } catch (const CLI::ParseError& error) {
    std::cerr << "zarnova-demo: " << error.what() << "\n";
    return zarnova::EXIT_UNREADABLE;
  }

  int status = 0;
  if (recordCommand->parsed()) {
    const auto readWhole = [](const char* option, const std::string& text, std::uint64_t least,
                              std::uint64_t most) {
      return zarnova::readWholeOption("zarnova-demo", option, text, least, most);
    };
    std::optional<std::uint64_t> seed;
    if (seedOption->count() > 0) {
      seed = readWhole("--seed", seedText, 0, std::numeric_limits<std::uint64_t>::max());
      if (!seed) return zarnova::EXIT_UNREADABLE;
    }
    std::optional<std::uint64_t> level;
    if (levelOption->count() > 0) {
      level = readWhole("--level", levelText, 1, zarnova::BOSS_LEVEL);
      if (!level) return zarnova::EXIT_UNREADABLE;
    }
    if (!zarnova::bonusLettersInOrder(bonus)) {
      std::cerr << "zarnova-demo: --bonus takes letters of BONUS in order, such as BOS\n";
      return zarnova::EXIT_UNREADABLE;
    }
    status = zarnova::record(recordPath, seed, static_cast<int>(level.value_or(0)), bonus);
  } else if (playCommand->parsed()) {
    status = zarnova::play(playPath);
  } else if (verifyCommand->parsed()) {
    status = zarnova::verify(verifyPath);
  } else {
    status = zarnova::rehash(rehashPaths);
  }
  SDL_Quit();
  return status;
}
