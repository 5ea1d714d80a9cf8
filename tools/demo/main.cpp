// zarnova-demo: records games played in the real window, shows them again,
// and checks them headless against their state hashes.
//
//   zarnova-demo record FILE [--force] [--seed N] [--level L [--bonus LETTERS]]
//   zarnova-demo play FILE [--speed S]
//   zarnova-demo verify FILE
//   zarnova-demo rehash FILE...
//
// Every message is one line, with the paths the user typed shown escaped.
#ifdef ZARNOVA_DEMO_WINDOW
#define SDL_MAIN_HANDLED
#include <SDL.h>
#endif

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <memory>
#include <new>
#include <optional>

#include "command_line.h"
#include "demo/demo_recorder.h"
#include "demo/demo_replay.h"
#include "demo/state_hash.h"
#include "display_loss.h"
#include "door/key_map.h"
#include "forwarding_platform.h"
#include "platform/headless/simulation.h"
#ifdef ZARNOVA_DEMO_WINDOW
#include "platform/sdl/sdl_bitmap.h"
#include "platform/sdl/sdl_mixer_library.h"
#include "platform/sdl/sdl_platform.h"
#endif
#include "play/levels.h"
#include "shell/main_loop.h"
#include "shell/startup.h"
#include "whole_number.h"
#include "world/world.h"

namespace zarnova {
namespace {

constexpr const char* PROGRAM = "zarnova-demo";
constexpr int EXIT_DIFFERS = 1;
constexpr int EXIT_UNREADABLE = 2;
// The pace of `play`, as a factor of the game's own.
constexpr double SLOWEST_SPEED = 0.25;
constexpr double FASTEST_SPEED = 8;

void say(const std::string& line) {
  sayLine(PROGRAM, line);
}

// A line of standard output, escaped as the messages are.
void tell(const std::string& line) {
  std::cout << shown(line) << std::endl;
}

#ifdef ZARNOVA_DEMO_WINDOW
// The signal that asked the recording to end, or 0. The handler only sets
// it: the main loop sees it in quitRequested, ends the game as the close
// button does, and the demo is written from the main flow.
volatile std::sig_atomic_t endingSignal = 0;

extern "C" void noteEndingSignal(int signal) {
  endingSignal = signal;
}

// Every signal whose default ends the program and that a user or the system
// sends to end it: the terminal closing (HUP), Ctrl+C and Ctrl+\ (INT, QUIT),
// kill (TERM), a closed pipe on the output (PIPE), timers and user signals.
// A signal the program was started with ignored (nohup) stays ignored.
void endRecordingOnSignals() {
  for (const int signal : {SIGINT, SIGTERM,
#ifdef SIGHUP
                           SIGHUP, SIGQUIT, SIGPIPE, SIGALRM, SIGUSR1, SIGUSR2
#endif
       }) {
    if (std::signal(signal, noteEndingSignal) == SIG_IGN) std::signal(signal, SIG_IGN);
  }
}

// The window's platform while a game is recorded: the seed fixed in advance,
// so that the recording knows it, and an end asked for by a signal or by a
// demo that holds all the passes it may. It pauses as the game does: no pass
// runs while paused, so the demo knows nothing of it.
class RecordingPlatform final : public ForwardingPlatform {
 public:
  RecordingPlatform(Platform& inner, std::uint64_t seed, const DemoRecorder& recorder)
      : ForwardingPlatform(inner), seed_(seed), recorder_(recorder) {}
  std::uint64_t clockSeed() override { return seed_; }
  bool quitRequested() override {
    return endingSignal != 0 || recorder_.full() || inner_.quitRequested();
  }

 private:
  std::uint64_t seed_;
  const DemoRecorder& recorder_;
};

// The window's platform with the input of a demo instead of the keyboard's;
// the window's own keys (Alt+Enter, the close button) still work, Esc or Q
// on the keyboard stop the show, and it asks to end after the demo's last
// pass. Its rests are the game's, scaled by the speed. The show never
// pauses: it plays on when the window loses the keyboard, as a film would.
class PlaybackPlatform final : public ForwardingPlatform {
 public:
  PlaybackPlatform(Platform& inner, const Demo& demo, double speed)
      : ForwardingPlatform(inner), demo_(demo), input_(demo), speed_(speed) {}
  void watch(const World& world) { world_ = &world; }
  bool stopped() const { return stopped_; }

  bool pauseWanted() override {
    inner_.pauseWanted();  // asked, so that the window's request is spent
    return false;
  }

  PassInput readInput() override {
    const PassInput keyboard = inner_.readInput();  // the window's own events go on
    if (keyboard.isHeld(GameKey::ESC) || keyboard.isHeld(GameKey::Q)) stopped_ = true;
    return input_.inputAt(world_->pass + 1);
  }
  void sleepMs(int milliseconds) override {
    inner_.sleepMs(static_cast<int>(std::lround(milliseconds / speed_)));
  }
  std::uint64_t clockSeed() override { return demo_.seed; }
  bool quitRequested() override {
    return stopped_ || world_->pass >= demo_.passes || inner_.quitRequested();
  }

 private:
  const Demo& demo_;
  DemoInput input_;
  double speed_;
  const World* world_ = nullptr;
  bool stopped_ = false;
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

#endif

std::optional<Demo> readOrSay(const std::string& path) {
  DemoReadResult read = readDemoFile(path);
  if (!read.demo) say(read.error);
  return std::move(read.demo);
}

// A headless game started as the demo's was, for verifyDemo and rehashDemo,
// which hand it the demo's input themselves.
Simulation headlessGameOf(const Demo& demo) {
  SimulationOptions options;
  options.seed = demo.seed;
  options.practice = practiceOf(demo);
  return Simulation(options);
}

// What `verify` says of a replay, and `play` at the end of its show.
void tellVerdict(const std::string& path, const DemoVerdict& verdict) {
  tell(path + ": " + describe(verdict));
}

// ---- record ----------------------------------------------------------------

struct RecordOptions {
  std::string path;
  bool force = false;
  std::optional<std::uint64_t> seed;
  std::uint8_t level = 0;
  std::string bonus;
};

#ifdef ZARNOVA_DEMO_WINDOW
// The demo being recorded, for the exit hook below: Xlib ends the program
// with exit() when the display goes away, and the game must not be lost.
struct Recording {
  DemoRecorder recorder;
  std::string path;
  bool saved = false;
};
Recording* recordingInProgress = nullptr;

std::string save(const Recording& recording, Replacing replacing = Replacing::A_REGULAR_FILE) {
  return writeDemoFile(recording.path, recording.recorder.demo(), replacing);
}

// The line that ends a recording saved whole, after `why` it ended if it is
// no common end.
void tellRecorded(const Recording& recording, const std::string& why = "") {
  const Demo& demo = recording.recorder.demo();
  tell(std::string(PROGRAM) + ": " + why + std::to_string(demo.passes) + " passes recorded in " +
       recording.path + ", final hash " +
       (demo.checkpoints.empty() ? hashToHex(0) : hashToHex(demo.checkpoints.back().hash)));
}

// The display went away in the middle of the game: the game is saved and the
// end said in one line, in place of Xlib's own two, and the program ends at
// once (the window and the sound have nothing left to close).
void endOnLostDisplay() {
  Recording* recording = recordingInProgress;
  if (recording == nullptr || recording->saved) {
    say("the display went away");
    std::_Exit(EXIT_DIFFERS);
  }
  const std::string error = save(*recording);
  recording->saved = true;
  if (!error.empty()) {
    say("the display went away; " + error + "; the game was not saved");
    std::_Exit(EXIT_UNREADABLE);
  }
  tellRecorded(*recording, "the display went away; ");
  std::_Exit(EXIT_SUCCESS);
}

// The name must hold nothing, or with --force a regular file: said before
// the window opens, so that nothing is lost to a typing slip.
bool nameIsFree(const RecordOptions& options) {
  const std::string taken =
      nameTakenBy(options.path, options.force ? Replacing::A_REGULAR_FILE : Replacing::NEVER);
  if (taken.empty()) return true;
  say(options.path + ": " + taken + (taken == ALREADY_THERE ? "; --force replaces it" : ""));
  return false;
}

// Plays the game in the window, recording it; the demo is written every
// hundred passes (a killed program keeps all but the last second) and once
// more when the game ends, however it ends. False when there was no window.
bool playAndRecord(RecordingPlatform& platform, Recording& recording,
                   const RecordOptions& options) {
  recordingInProgress = &recording;
  std::atexit([] {
    if (recordingInProgress != nullptr && !recordingInProgress->saved) save(*recordingInProgress);
  });
  endRecordingOnSignals();
  const PracticeStart practice{options.level, options.bonus};
  return runInWindow(platform, practice, [&](World& world, PassInput input) {
    recording.recorder.recordPass(world, input);
    // A checkpoint that cannot be written is no news yet: the last write,
    // below, says whether the game was saved.
    if (recording.recorder.tookCheckpoint()) save(recording);
  });
}

int record(const RecordOptions& options) {
  if (!nameIsFree(options)) return EXIT_UNREADABLE;
  SdlPlatform window;
  // Without a display there is no game to record: found out before the sound
  // system has a chance to speak and before the file is touched.
  if (!window.openDisplay()) return EXIT_DIFFERS;
  // A signal ends a paused recording too, at once.
  window.endPausesWhen([] { return endingSignal != 0; });
  onDisplayLost(endOnLostDisplay);
  Recording recording{
      DemoRecorder(options.seed.value_or(window.clockSeed()), options.level, options.bonus),
      options.path};
  RecordingPlatform platform(window, recording.recorder.demo().seed, recording.recorder);
  // A file that cannot be written is refused before the game, not after it;
  // without --force this first write never replaces a file that appeared.
  if (const std::string error =
          save(recording, options.force ? Replacing::A_REGULAR_FILE : Replacing::NEVER);
      !error.empty()) {
    say(error);
    return EXIT_UNREADABLE;
  }
  const bool ran = playAndRecord(platform, recording, options);
  const std::string error = save(recording);
  recording.saved = true;
  recordingInProgress = nullptr;
  if (!error.empty()) {
    say(error + "; the game was not saved");
    return EXIT_UNREADABLE;
  }
  if (!ran) return EXIT_DIFFERS;
  if (recording.recorder.full()) {
    say("the recording ends at " + std::to_string(DEMO_MAX_PASSES) +
        " passes, all a demo may hold");
  }
  tellRecorded(recording);
  return EXIT_SUCCESS;
}

// ---- play, verify, rehash -------------------------------------------------------

int play(const std::string& path, double speed) {
  const std::optional<Demo> demo = readOrSay(path);
  if (!demo) return EXIT_UNREADABLE;
  SdlPlatform window;
  if (!window.openDisplay()) return EXIT_DIFFERS;
  PlaybackPlatform platform(window, *demo, speed);
  DemoChecker checker(*demo);
  bool differs = false;
  std::uint32_t lastPass = 0;
  const bool ran = runInWindow(
      platform, practiceOf(*demo),
      [&](World& world, PassInput) {
        lastPass = world.pass;
        if (differs) return;
        differs = !checker.checkPass(world);
        // The game quit before the demo's end: verify's difference too.
        if (!differs && world.gameState == STATE_QUIT && world.pass < demo->passes) {
          checker.gameEnded(world);
          differs = true;
        }
      },
      &platform);
  if (!ran) return EXIT_DIFFERS;
  if (differs) {
    tellVerdict(path, checker.verdict());
    return EXIT_DIFFERS;
  }
  if (lastPass < demo->passes) {
    tell(path + ": stopped at pass " + std::to_string(lastPass) + " of " +
         std::to_string(demo->passes) + (platform.stopped() ? "" : ", the window closed"));
    return EXIT_SUCCESS;
  }
  tellVerdict(path, checker.verdict());
  return EXIT_SUCCESS;
}

#else
// A build without SDL has no window to record a game in or show one.
int refuseWindowCommand(const std::string& command) {
  say(command + " needs the game's window, and this build has no SDL");
  return EXIT_UNREADABLE;
}
int record(const RecordOptions&) {
  return refuseWindowCommand("record");
}
int play(const std::string&, double) {
  return refuseWindowCommand("play");
}
#endif

int verify(const std::string& path) {
  const std::optional<Demo> demo = readOrSay(path);
  if (!demo) return EXIT_UNREADABLE;
  Simulation replay = headlessGameOf(*demo);
  const DemoVerdict verdict = verifyDemo(*demo, replay.world());
  tellVerdict(path, verdict);
  return verdict.matches ? EXIT_SUCCESS : EXIT_DIFFERS;
}

// The demo read is moved into the replay and comes back with its new
// hashes: one copy of its runs at any time, and the replay's game is gone
// before the file is written.
std::optional<Demo> rehashed(Demo demo, std::string& why) {
  Simulation replay = headlessGameOf(demo);
  return rehashDemo(std::move(demo), replay.world(), why);
}

int rehashOne(const std::string& path) {
  std::optional<Demo> demo = readOrSay(path);
  if (!demo) return EXIT_UNREADABLE;
  std::string why;
  const std::optional<Demo> fresh = rehashed(std::move(*demo), why);
  demo.reset();
  if (!fresh) {
    say(path + ": " + why + "; record it again");
    return EXIT_DIFFERS;
  }
  if (const std::string error = writeDemoFile(path, *fresh); !error.empty()) {
    say(error);
    return EXIT_UNREADABLE;
  }
  tell(path + ": hashes taken anew, final hash " + hashToHex(fresh->checkpoints.back().hash));
  return EXIT_SUCCESS;
}

int rehash(const std::vector<std::string>& paths) {
  int status = EXIT_SUCCESS;
  for (const std::string& path : paths) {
    // The worst of the files: unreadable (2) over differing (1).
    status = std::max(status, rehashOne(path));
  }
  return status;
}

// ---- the command line -----------------------------------------------------------

// A pace factor: digits, at most one point with digits after it ("0.5",
// "2"), from SLOWEST_SPEED to FASTEST_SPEED.
std::optional<double> parseSpeed(const std::string& text) {
  const std::size_t point = text.find('.');
  const auto digits = [](std::string_view part) {
    return !part.empty() && part.find_first_not_of("0123456789") == std::string_view::npos;
  };
  const std::string_view whole = std::string_view(text).substr(0, point);
  if (!digits(whole) || (point != std::string::npos && !digits(text.substr(point + 1)))) {
    return std::nullopt;
  }
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  if (value < SLOWEST_SPEED || value > FASTEST_SPEED) return std::nullopt;
  return value;
}

// The command line as typed, before any of it is read.
struct Typed {
  CLI::App* record = nullptr;
  CLI::App* play = nullptr;
  CLI::App* verify = nullptr;
  CLI::Option* seed = nullptr;
  CLI::Option* level = nullptr;
  CLI::Option* speed = nullptr;
  RecordOptions recordOptions;
  std::string seedText;
  std::string levelText;
  std::string speedText;
  std::string path;
  std::vector<std::string> rehashPaths;
};

void describeCommands(CLI::App& app, Typed& typed) {
  // Options start with "--" on every system: on Windows too, "/games/x.zdm" is a file.
  app.allow_windows_style_options(false);
  app.require_subcommand(1);
  typed.record = app.add_subcommand(
      "record", "play the game in its window and write the demo when the program ends");
  typed.record->add_option("FILE", typed.recordOptions.path, "the demo file to write")->required();
  typed.record->add_flag("--force", typed.recordOptions.force,
                         "replace a demo already under that name");
  typed.seed = typed.record->add_option(
      "--seed", typed.seedText, "the random stream's seed, 0 to 2^64-1 (default: from the clock)");
  typed.level = typed.record->add_option(
      "--level", typed.levelText,
      "start new games at this level (1 to " + std::to_string(BOSS_LEVEL) + ", the boss)");
  typed.record
      ->add_option("--bonus", typed.recordOptions.bonus,
                   "with --level: the bonus letters already earned")
      ->needs(typed.level);

  typed.play = app.add_subcommand(
      "play", "show a demo in the window at the game's own pace; Esc or Q stops it");
  typed.play->add_option("FILE", typed.path, "the demo file")->required();
  typed.speed = typed.play->add_option("--speed", typed.speedText,
                                       "the pace as a factor of the game's, 0.25 to 8 (default 1)");

  typed.verify = app.add_subcommand(
      "verify", "replay a demo headless: exit 0 if every hash matches, 1 if not, 2 if unreadable");
  typed.verify->add_option("FILE", typed.path, "the demo file")->required();

  CLI::App* rehash = app.add_subcommand(
      "rehash", "take a demo's hashes anew from a replay, after a rule was changed on purpose");
  rehash->add_option("FILE", typed.rehashPaths, "the demo files")->required();
}

// Reads record's start options, or says in one line what is wrong with one.
bool readRecordOptions(Typed& typed) {
  RecordOptions& options = typed.recordOptions;
  if (typed.seed->count() > 0) {
    options.seed = readWholeOption(PROGRAM, "--seed", typed.seedText, 0,
                                   std::numeric_limits<std::uint64_t>::max());
    if (!options.seed) return false;
  }
  if (typed.level->count() > 0) {
    const std::optional<std::uint64_t> level =
        readWholeOption(PROGRAM, "--level", typed.levelText, 1, BOSS_LEVEL);
    if (!level) return false;
    options.level = static_cast<std::uint8_t>(*level);
  }
  if (!bonusLettersInOrder(options.bonus)) {
    say("--bonus takes letters of BONUS in order, such as BOS");
    return false;
  }
  return true;
}

int runCommand(Typed& typed) {
  if (typed.record->parsed()) {
    return readRecordOptions(typed) ? record(typed.recordOptions) : EXIT_UNREADABLE;
  }
  if (typed.play->parsed()) {
    std::optional<double> speed = 1.0;
    if (typed.speed->count() > 0) speed = parseSpeed(typed.speedText);
    if (!speed) {
      say("bad --speed '" + typed.speedText + "' (a factor from 0.25 to 8, such as 0.5 or 2)");
      return EXIT_UNREADABLE;
    }
    return play(typed.path, *speed);
  }
  if (typed.verify->parsed()) return verify(typed.path);
  return rehash(typed.rehashPaths);
}

}  // namespace
}  // namespace zarnova

int main(int argc, char** argv) {
#ifdef ZARNOVA_DEMO_WINDOW
  SDL_SetMainReady();
#endif
  CLI::App app{"zarnova-demo: record, show and check recorded games of ZARNOVA"};
  zarnova::Typed typed;
  zarnova::describeCommands(app, typed);
  if (const std::optional<int> status =
          zarnova::parseOrRefuse(app, argc, argv, zarnova::PROGRAM, zarnova::EXIT_UNREADABLE)) {
    return *status;
  }
  int status = zarnova::EXIT_UNREADABLE;
  try {
    status = zarnova::runCommand(typed);
  } catch (const std::bad_alloc&) {
    zarnova::say("not enough memory");
  }
#ifdef ZARNOVA_DEMO_WINDOW
  SDL_Quit();
#endif
  return status;
}
