// zarnova-sim: runs the real game headless with a fixed seed and a key script,
// and dumps the World after every pass (JSON Lines) and screenshots of chosen
// passes. How the game is tested frame by frame, and how a bug is replayed.
//
//   zarnova-sim --seed N --passes N [--hold KEY:FROM[-TO]]... [--dump FILE]
//               [--shot PASS:FILE.bmp]... [--level L [--bonus LETTERS]]
//   zarnova-sim --demo FILE [--passes N] [--dump FILE] [--shot PASS:FILE.bmp]...
//
// A bad command line gets one line on standard error and exit status 2; a
// file that cannot be written whole, one line and exit status 1.
#include <CLI/CLI.hpp>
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
#include "demo/demo_file.h"
#include "output_file.h"
#include "platform/key_map.h"
#include "platform/sdl_bitmap.h"
#include "simulation.h"
#include "whole_number.h"
#include "world_json.h"

namespace {

namespace fs = std::filesystem;
using zarnova::KeyHold;

constexpr int BAD_ARGUMENTS = 2;
constexpr int WRITE_FAILED = 1;

// What the user typed, fit for one line of a message: bytes that are not
// printable ASCII (a line break, a stray byte of another encoding) as \xHH.
std::string shown(std::string_view text) {
  std::string out;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F) {
      out += c;
    } else {
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      out += escaped;
    }
  }
  return out;
}

void say(const std::string& line) {
  std::fputs(("zarnova-sim: " + shown(line) + "\n").c_str(), stderr);
}

// Reads a whole-number option into `value`, or says what it must be.
template <typename Whole>
bool readWhole(const char* option, const std::string& text, Whole least, Whole most, Whole& value) {
  const auto low = static_cast<std::uint64_t>(least);
  const auto high = static_cast<std::uint64_t>(most);
  const std::optional<std::uint64_t> read = zarnova::parseWholeNumber(text, low, high);
  if (!read) {
    say(zarnova::notAWholeNumber(option, text, low, high));
    return false;
  }
  value = static_cast<Whole>(*read);
  return true;
}

// "right:450-470" or "enter:2".
bool parseHold(const std::string& text, KeyHold& hold) {
  const auto colon = text.find(':');
  if (colon == std::string::npos) return false;
  const auto code = zarnova::scanCodeOfKeyName(text.substr(0, colon));
  if (!code) return false;
  const std::string range = text.substr(colon + 1);
  const auto dash = range.find('-');
  try {
    std::size_t used = 0;
    hold.from = std::stoi(range.substr(0, dash), &used);
    if (used != range.substr(0, dash).size()) return false;
    hold.to = hold.from;
    if (dash != std::string::npos) {
      hold.to = std::stoi(range.substr(dash + 1), &used);
      if (used != range.size() - dash - 1) return false;
    }
  } catch (const std::exception&) {
    return false;
  }
  hold.scanCode = *code;
  return hold.from >= 1 && hold.to >= hold.from;
}

bool parseShot(const std::string& text, int& pass, std::string& file) {
  const auto colon = text.find(':');
  if (colon == std::string::npos || colon + 1 >= text.size()) return false;
  try {
    std::size_t used = 0;
    pass = std::stoi(text.substr(0, colon), &used);
    if (used != colon || pass < 1) return false;
  } catch (const std::exception&) {
    return false;
  }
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
  int passes = 0;
  std::string dumpPath;
  std::multimap<int, std::string> shots;  // pass to file
  std::optional<zarnova::Demo> demo;      // replayed instead of a key script
};

// Reads the command line into `args`. Returns the exit status to end with at
// once (after one line on standard error, or the help text), or nothing.
std::optional<int> readArguments(int argc, char** argv, Arguments& args) {
  CLI::App app{"zarnova-sim: the game, headless, with a fixed seed and a key script"};
  // Options start with "--" on every system: on Windows too, "/games/x.zdm" is a file.
  app.allow_windows_style_options(false);
  std::string seedText;
  std::string passesText;
  std::string levelText;
  std::vector<std::string> holdTexts;
  std::vector<std::string> shotTexts;
  std::string bonus;
  std::string demoPath;
  CLI::Option* demo = app.add_option(
      "--demo", demoPath, "replay this demo file: its seed, start and keys come from it");
  CLI::Option* seedOption =
      app.add_option("--seed", seedText, "seed of the random stream, 0 to 2^64-1")->excludes(demo);
  CLI::Option* passes =
      app.add_option("--passes", passesText, "run until this pass (passes count from 1)");
  app.add_option("--hold", holdTexts, "KEY:FROM[-TO], keys: " + zarnova::keyNameList())
      ->excludes(demo);
  CLI::Option* dump =
      app.add_option("--dump", args.dumpPath, "write the World after every pass as JSON Lines");
  app.add_option("--shot", shotTexts, "PASS:FILE.bmp, the screen as shown after that pass");
  CLI::Option* level =
      app.add_option("--level", levelText, "start new games at this level (1 to 6)")
          ->excludes(demo);
  app.add_option("--bonus", bonus, "with --level: the bonus letters already earned, in order")
      ->needs(level);
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& help) {
    return app.exit(help);
  } catch (const CLI::CallForAllHelp& help) {
    return app.exit(help);
  } catch (const CLI::ParseError& error) {
    say(error.what());
    return BAD_ARGUMENTS;
  }

  if (demo->count() > 0) {
    zarnova::DemoReadResult read = zarnova::readDemoFile(demoPath);
    if (!read.demo) {
      say(read.error);
      return BAD_ARGUMENTS;
    }
    args.demo = std::move(read.demo);
    if (passes->count() == 0) args.passes = static_cast<int>(args.demo->passes);
    seedText = "0";  // the demo's own seed is used
  } else if (seedOption->count() == 0 || passes->count() == 0) {
    say("--seed and --passes are required, or --demo FILE");
    return BAD_ARGUMENTS;
  }
  if (!readWhole("--seed", seedText, std::uint64_t{0}, std::numeric_limits<std::uint64_t>::max(),
                 args.options.seed)) {
    return BAD_ARGUMENTS;
  }
  if (passes->count() > 0 &&
      !readWhole("--passes", passesText, 0, std::numeric_limits<int>::max(), args.passes)) {
    return BAD_ARGUMENTS;
  }
  if (level->count() > 0 && !readWhole("--level", levelText, 1, 6, args.options.level)) {
    return BAD_ARGUMENTS;
  }
  if (dump->count() > 0 && args.dumpPath.empty()) {
    say("bad --dump '' (the file to write)");
    return BAD_ARGUMENTS;
  }
  if (!zarnova::bonusLettersInOrder(bonus)) {
    say("bad --bonus '" + bonus + "' (letters of BONUS in that order, each at most once)");
    return BAD_ARGUMENTS;
  }
  args.options.bonusLetters = bonus;
  for (const std::string& text : holdTexts) {
    KeyHold hold;
    if (!parseHold(text, hold)) {
      say("bad --hold '" + text + "' (KEY:FROM[-TO])");
      return BAD_ARGUMENTS;
    }
    args.options.holds.push_back(hold);
  }
  std::vector<Output> outputs;
  if (!args.dumpPath.empty()) outputs.push_back({"--dump", args.dumpPath});
  for (const std::string& text : shotTexts) {
    int pass = 0;
    std::string file;
    if (!parseShot(text, pass, file)) {
      say("bad --shot '" + text + "' (PASS:FILE.bmp)");
      return BAD_ARGUMENTS;
    }
    if (pass > args.passes) {
      say("--shot '" + text + "' is after the last pass, " + std::to_string(args.passes));
      return BAD_ARGUMENTS;
    }
    outputs.push_back({"--shot " + text, file});
    args.shots.emplace(pass, file);
  }
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    for (std::size_t j = i + 1; j < outputs.size(); ++j) {
      if (sameFile(outputs[i].path, outputs[j].path)) {
        say(outputs[i].option + " and " + outputs[j].option + " would write the same file");
        return BAD_ARGUMENTS;
      }
    }
  }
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
    return zarnova::loadBmpInto(path, image);
  };
  std::unique_ptr<zarnova::Simulation> simulating =
      args.demo ? std::make_unique<zarnova::Simulation>(*args.demo, options.loadBitmap)
                : std::make_unique<zarnova::Simulation>(options);
  zarnova::Simulation& simulation = *simulating;
  auto shots = args.shots;
  auto writeShotsUpTo = [&](int pass) {
    for (; !shots.empty() && shots.begin()->first <= pass; shots.erase(shots.begin())) {
      const std::string& file = shots.begin()->second;
      const std::string failure = zarnova::writeScreenBmp(file, simulation.platform().lastFrame);
      if (!failure.empty()) {
        say("cannot write " + file + ": " + failure);
        return false;
      }
    }
    return true;
  };
  while (simulation.pass() < args.passes && simulation.runPass()) {
    if (simulation.pass() > args.passes) break;  // a wait for a key jumped past the end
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
  try {
    Arguments args;
    if (const std::optional<int> status = readArguments(argc, argv, args)) return *status;
    return run(args);
  } catch (const std::exception& error) {
    say(error.what());
    return WRITE_FAILED;
  }
}
