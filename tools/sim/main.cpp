// zarnova-sim: runs the real game headless with a fixed seed and a key script,
// and dumps the World after every pass (JSON Lines) and screenshots of chosen
// passes. How the game is tested frame by frame, and how a bug is replayed.
//
//   zarnova-sim --seed N --passes N [--hold KEY:FROM[-TO]]... [--dump FILE]
//               [--shot PASS:FILE.bmp|FILE.png]... [--level L [--bonus LETTERS]]
//   zarnova-sim --demo FILE [--passes N] [--dump FILE] [--shot PASS:FILE]...
//
// A screenshot whose name ends in .png is a compressed PNG, any other a BMP.
//
// A bad command line gets one line on standard error and exit status 2; a
// file that cannot be written whole, one line and exit status 1.
#include <CLI/CLI.hpp>
#include <csignal>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bmp_writer.h"
#include "command_line.h"
#include "demo/demo_file.h"
#include "door/key_map.h"
#include "output_file.h"
#include "platform/headless/headless_bitmap.h"
#include "platform/headless/simulation.h"
#include "play/levels.h"
#include "png_writer.h"
#include "whole_number.h"
#include "world_json.h"

namespace {

namespace fs = std::filesystem;
using zarnova::KeyHold;

constexpr int BAD_ARGUMENTS = 2;
constexpr int WRITE_FAILED = 1;

void say(const std::string& line) {
  zarnova::sayLine("zarnova-sim", line);
}

// Reads a whole-number option into `value`, or says what it must be.
template <typename Whole>
bool readWhole(const char* option, const std::string& text, Whole least, Whole most, Whole& value) {
  const std::optional<std::uint64_t> read =
      zarnova::readWholeOption("zarnova-sim", option, text, static_cast<std::uint64_t>(least),
                               static_cast<std::uint64_t>(most));
  if (read) value = static_cast<Whole>(*read);
  return read.has_value();
}

// "right:450-470" or "enter:2": the passes read as every other number is,
// so " 2" or "+2" are refused here as they are after --passes.
bool parseHold(const std::string& text, KeyHold& hold) {
  const auto colon = text.find(':');
  if (colon == std::string::npos) return false;
  const auto code = zarnova::scanCodeOfKeyName(text.substr(0, colon));
  if (!code) return false;
  const std::string_view range = std::string_view(text).substr(colon + 1);
  const auto dash = range.find('-');
  constexpr auto MOST = static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
  const std::optional<std::uint64_t> from =
      zarnova::parseWholeNumber(range.substr(0, dash), 1, MOST);
  if (!from) return false;
  std::optional<std::uint64_t> to = from;
  if (dash != std::string_view::npos)
    to = zarnova::parseWholeNumber(range.substr(dash + 1), *from, MOST);
  if (!to) return false;
  hold.scanCode = *code;
  hold.from = static_cast<int>(*from);
  hold.to = static_cast<int>(*to);
  return true;
}

bool parseShot(const std::string& text, std::uint32_t& pass, std::string& file) {
  const auto colon = text.find(':');
  if (colon == std::string::npos || colon + 1 >= text.size()) return false;
  const std::optional<std::uint64_t> read = zarnova::parseWholeNumber(
      text.substr(0, colon), 1, std::numeric_limits<std::uint32_t>::max());
  if (!read) return false;
  pass = static_cast<std::uint32_t>(*read);
  file = text.substr(colon + 1);
  return true;
}

// Whether two paths name one file: by the file itself where both exist (a
// link or another spelling leads to the same one), else by their canonical
// spellings, else by the words typed.
bool sameFile(const std::string& a, const std::string& b) {
  std::error_code error;
  if (fs::exists(a, error) && fs::exists(b, error)) {
    const bool same = fs::equivalent(a, b, error);
    if (!error) return same;
  }
  std::error_code errorA;
  std::error_code errorB;
  const fs::path canonicalA = fs::weakly_canonical(fs::absolute(a, errorA), errorA);
  const fs::path canonicalB = fs::weakly_canonical(fs::absolute(b, errorB), errorB);
  if (!errorA && !errorB) return canonicalA == canonicalB;
  return a == b;
}

struct Output {
  std::string option;  // as typed: "--dump" or "--shot 5:x.bmp"
  std::string path;
};

struct Arguments {
  zarnova::SimulationOptions options;
  std::uint32_t passes = 0;
  std::string dumpPath;
  std::multimap<std::uint32_t, std::string> shots;  // pass to file
  std::optional<zarnova::Demo> demo;                // replayed instead of a key script
};

// The command line as typed, before any of it is read.
struct Typed {
  std::string seed;
  std::string passes;
  std::string level;
  std::string bonus;
  std::string demo;
  std::vector<std::string> holds;
  std::vector<std::string> shots;
  bool hasDemo = false;
  bool hasSeed = false;
  bool hasPasses = false;
  bool hasLevel = false;
  bool hasDump = false;
};

// Each step reads part of what was typed into `args`; false after one line
// on standard error.

bool readDemo(const Typed& typed, Arguments& args) {
  if (!typed.hasDemo) {
    if (typed.hasSeed && typed.hasPasses) return true;
    say("--seed and --passes are required, or --demo FILE");
    return false;
  }
  zarnova::DemoReadResult read = zarnova::readDemoFile(typed.demo);
  if (!read.demo) {
    say(read.error);
    return false;
  }
  args.demo = std::move(read.demo);
  args.passes = args.demo->passes;  // unless --passes says otherwise
  return true;
}

bool readNumbers(const Typed& typed, Arguments& args) {
  if (typed.hasSeed && !readWhole("--seed", typed.seed, std::uint64_t{0},
                                  std::numeric_limits<std::uint64_t>::max(), args.options.seed)) {
    return false;
  }
  // The key script counts passes in int; a demo holds at most
  // DEMO_MAX_PASSES, far below, and stops the run at its last.
  if (typed.hasPasses &&
      !readWhole("--passes", typed.passes, std::uint32_t{0},
                 std::uint32_t{std::numeric_limits<std::int32_t>::max()}, args.passes)) {
    return false;
  }
  if (typed.hasLevel &&
      !readWhole("--level", typed.level, std::uint8_t{1}, std::uint8_t{zarnova::BOSS_LEVEL},
                 args.options.practice.level)) {
    return false;
  }
  if (!zarnova::bonusLettersInOrder(typed.bonus)) {
    say("bad --bonus '" + typed.bonus + "' (letters of BONUS in that order, each at most once)");
    return false;
  }
  args.options.practice.bonusLetters = typed.bonus;
  return true;
}

bool readHolds(const Typed& typed, Arguments& args) {
  for (const std::string& text : typed.holds) {
    KeyHold hold;
    if (!parseHold(text, hold)) {
      say("bad --hold '" + text + "' (KEY:FROM[-TO])");
      return false;
    }
    args.options.holds.push_back(hold);
  }
  return true;
}

// The dump and the screenshots: each within the run, no two to one file.
bool readOutputs(const Typed& typed, Arguments& args) {
  if (typed.hasDump && args.dumpPath.empty()) {
    say("bad --dump '' (the file to write)");
    return false;
  }
  std::vector<Output> outputs;
  if (!args.dumpPath.empty()) outputs.push_back({"--dump", args.dumpPath});
  for (const std::string& text : typed.shots) {
    std::uint32_t pass = 0;
    std::string file;
    if (!parseShot(text, pass, file)) {
      say("bad --shot '" + text + "' (PASS:FILE)");
      return false;
    }
    if (zarnova::namesPng(file) && !zarnova::canWritePng()) {
      say("--shot '" + text + "': " + zarnova::NO_PNG_SUPPORT + "; name a .bmp");
      return false;
    }
    if (pass > args.passes) {
      say("--shot '" + text + "' is after the last pass, " + std::to_string(args.passes));
      return false;
    }
    outputs.push_back({"--shot " + text, file});
    args.shots.emplace(pass, file);
  }
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    for (std::size_t j = i + 1; j < outputs.size(); ++j) {
      if (sameFile(outputs[i].path, outputs[j].path)) {
        say(outputs[i].option + " and " + outputs[j].option + " would write the same file");
        return false;
      }
    }
  }
  return true;
}

// Reads the command line into `args`. Returns the exit status to end with at
// once (after one line on standard error, or the help text), or nothing.
std::optional<int> readArguments(int argc, char** argv, Arguments& args) {
  CLI::App app{"zarnova-sim: the game, headless, with a fixed seed and a key script"};
  // Options start with "--" on every system: on Windows too, "/games/x.zdm" is a file.
  app.allow_windows_style_options(false);
  Typed typed;
  CLI::Option* demo = app.add_option(
      "--demo", typed.demo, "replay this demo file: its seed, start and keys come from it");
  CLI::Option* seed = app.add_option("--seed", typed.seed, "seed of the random stream, 0 to 2^64-1")
                          ->excludes(demo);
  CLI::Option* passes =
      app.add_option("--passes", typed.passes, "run until this pass (passes count from 1)");
  app.add_option("--hold", typed.holds, "KEY:FROM[-TO], keys: " + zarnova::keyNameList())
      ->excludes(demo);
  CLI::Option* dump =
      app.add_option("--dump", args.dumpPath, "write the World after every pass as JSON Lines");
  app.add_option("--shot", typed.shots,
                 "PASS:FILE, the screen as shown after that pass (FILE.png a PNG, else a BMP)");
  CLI::Option* level = app.add_option("--level", typed.level,
                                      "start new games at this level (1 to " +
                                          std::to_string(zarnova::BOSS_LEVEL) + ", the boss)")
                           ->excludes(demo);
  app.add_option("--bonus", typed.bonus, "with --level: the bonus letters already earned, in order")
      ->needs(level);
  if (const std::optional<int> status =
          zarnova::parseOrRefuse(app, argc, argv, "zarnova-sim", BAD_ARGUMENTS)) {
    return status;
  }
  typed.hasDemo = demo->count() > 0;
  typed.hasSeed = seed->count() > 0;
  typed.hasPasses = passes->count() > 0;
  typed.hasLevel = level->count() > 0;
  typed.hasDump = dump->count() > 0;
  const bool read = readDemo(typed, args) && readNumbers(typed, args) && readHolds(typed, args) &&
                    readOutputs(typed, args);
  if (!read) return BAD_ARGUMENTS;
  return std::nullopt;
}

// Runs the passes, writing the dump and the screenshots as it goes; the
// first write that fails ends the run.
int run(const Arguments& args) {
  std::optional<zarnova::OutputFile> dump;
  if (!args.dumpPath.empty()) {
    dump.emplace(args.dumpPath);
    if (!dump->isOpen()) {
      say("cannot write " + args.dumpPath + ": " + dump->error());
      return BAD_ARGUMENTS;
    }
  }
  zarnova::SimulationOptions options = args.options;
  options.loadBitmap = [](const std::string& path, zarnova::Image& image) {
    return zarnova::headless::loadBmpInto(path, image);
  };
  std::unique_ptr<zarnova::Simulation> simulating =
      args.demo ? std::make_unique<zarnova::Simulation>(*args.demo, options.loadBitmap)
                : std::make_unique<zarnova::Simulation>(options);
  zarnova::Simulation& simulation = *simulating;
  auto shots = args.shots;
  auto writeShotsUpTo = [&](std::uint32_t pass) {
    for (; !shots.empty() && shots.begin()->first <= pass; shots.erase(shots.begin())) {
      const std::string& file = shots.begin()->second;
      const std::vector<zarnova::Color>& frame = simulation.platform().lastFrame;
      const std::string failure = zarnova::namesPng(file) ? zarnova::writeScreenPng(file, frame)
                                                          : zarnova::writeScreenBmp(file, frame);
      if (!failure.empty()) {
        say("cannot write " + file + ": " + failure);
        return false;
      }
    }
    return true;
  };
  while (simulation.pass() < args.passes && simulation.runPass()) {
    if (dump) {
      // Text the game holds is ASCII; should a byte of anything else ever
      // reach it, it is written as U+FFFD rather than end the run.
      const std::string line = zarnova::worldToJson(simulation.world(), simulation.sounds())
                                   .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) +
                               '\n';
      if (!dump->write(line)) {
        say("cannot write " + args.dumpPath + ": " + dump->error());
        return WRITE_FAILED;
      }
    }
    if (!writeShotsUpTo(simulation.pass())) return WRITE_FAILED;
  }
  if (!writeShotsUpTo(args.passes)) return WRITE_FAILED;
  simulation.shutDown();
  if (dump && !dump->close()) {
    say("cannot write " + args.dumpPath + ": " + dump->error());
    return WRITE_FAILED;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
#ifdef SIGPIPE
  // A dump piped to a program that stops reading ends in "Broken pipe", one
  // line, not in a silent death by the signal.
  std::signal(SIGPIPE, SIG_IGN);
#endif
  try {
    Arguments args;
    if (const std::optional<int> status = readArguments(argc, argv, args)) return *status;
    return run(args);
  } catch (const std::exception& error) {
    say(error.what());
    return WRITE_FAILED;
  }
}
