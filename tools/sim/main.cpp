// zarnova-sim: runs the real game headless with a fixed seed and a key script,
// and dumps the World after every pass (JSON Lines) and screenshots of chosen
// passes. How the game is tested frame by frame, and how a bug is replayed.
//
//   zarnova-sim --seed N --passes N [--hold KEY:FROM[-TO]]... [--dump FILE]
//               [--shot PASS:FILE.bmp]... [--level L] [--bonus LETTERS]
//   zarnova-sim --demo FILE [--passes N] [--dump FILE] [--shot PASS:FILE.bmp]...
#include <CLI/CLI.hpp>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "bmp_writer.h"
#include "demo/demo_file.h"
#include "gfx/bitmap.h"
#include "platform/key_map.h"
#include "simulation.h"
#include "world_json.h"

namespace {

using zarnova::KeyHold;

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

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"zarnova-sim: the game, headless, with a fixed seed and a key script"};
  std::uint64_t seed = 1;
  int passes = 0;
  std::vector<std::string> holdTexts;
  std::vector<std::string> shotTexts;
  std::string dumpPath;
  int level = 0;
  std::string bonus;
  std::string demoPath;
  CLI::Option* demoOption = app.add_option(
      "--demo", demoPath, "replay this demo: its seed, start and keys come from the file");
  CLI::Option* seedOption =
      app.add_option("--seed", seed, "seed of the random stream")->excludes(demoOption);
  CLI::Option* passesOption =
      app.add_option("--passes", passes, "run until this pass (passes count from 1)")
          ->check(CLI::NonNegativeNumber);
  app.add_option("--hold", holdTexts, "KEY:FROM[-TO], keys: " + zarnova::keyNameList())
      ->excludes(demoOption);
  app.add_option("--dump", dumpPath, "write the World after every pass as JSON Lines");
  app.add_option("--shot", shotTexts, "PASS:FILE.bmp, the screen as shown after that pass");
  app.add_option("--level", level, "start new games at this level (1 to 6)")
      ->check(CLI::Range(1, 6))
      ->excludes(demoOption);
  app.add_option("--bonus", bonus, "with --level: the bonus letters already earned")
      ->excludes(demoOption);
  CLI11_PARSE(app, argc, argv);

  std::optional<zarnova::Demo> demo;
  if (!demoPath.empty()) {
    zarnova::DemoReadResult read = zarnova::readDemoFile(demoPath);
    if (!read.demo) {
      std::cerr << "zarnova-sim: " << read.error << "\n";
      return 2;
    }
    demo = std::move(read.demo);
    if (passesOption->count() == 0) passes = static_cast<int>(demo->passes);
  } else if (seedOption->count() == 0 || passesOption->count() == 0) {
    std::cerr << "zarnova-sim: --seed and --passes are required (or --demo FILE)\n";
    return 2;
  }

  zarnova::SimulationOptions options;
  options.seed = seed;
  options.level = level;
  options.bonusLetters = bonus;
  options.loadBitmap = [](const std::string& path, zarnova::Image& image) {
    return zarnova::loadBmpInto(path, image);
  };
  for (const std::string& text : holdTexts) {
    KeyHold hold;
    if (!parseHold(text, hold)) {
      std::cerr << "zarnova-sim: bad --hold '" << text << "' (KEY:FROM[-TO])\n";
      return 2;
    }
    options.holds.push_back(hold);
  }
  std::multimap<int, std::string> shots;
  for (const std::string& text : shotTexts) {
    int pass = 0;
    std::string file;
    if (!parseShot(text, pass, file)) {
      std::cerr << "zarnova-sim: bad --shot '" << text << "' (PASS:FILE.bmp)\n";
      return 2;
    }
    shots.emplace(pass, file);
  }
  std::ofstream dump;
  if (!dumpPath.empty()) {
    dump.open(dumpPath);
    if (!dump) {
      std::cerr << "zarnova-sim: cannot write " << dumpPath << "\n";
      return 2;
    }
  }

  std::unique_ptr<zarnova::Simulation> simulating =
      demo ? std::make_unique<zarnova::Simulation>(*demo, options.loadBitmap)
           : std::make_unique<zarnova::Simulation>(options);
  zarnova::Simulation& simulation = *simulating;
  bool ok = true;
  auto writeShotsUpTo = [&](int pass) {
    while (!shots.empty() && shots.begin()->first <= pass) {
      if (!zarnova::writeScreenBmp(shots.begin()->second, simulation.platform().lastFrame)) {
        std::cerr << "zarnova-sim: cannot write " << shots.begin()->second << "\n";
        ok = false;
      }
      shots.erase(shots.begin());
    }
  };
  while (simulation.pass() < passes && simulation.runPass()) {
    if (simulation.pass() > passes) break;  // a wait for a key jumped past the end
    if (dump.is_open()) {
      dump << zarnova::worldToJson(simulation.world(), simulation.sounds()) << '\n';
    }
    writeShotsUpTo(simulation.pass());
  }
  writeShotsUpTo(passes);
  simulation.shutDown();
  return ok ? 0 : 1;
}
