// What the three tools (zarnova-sim, zarnova-demo, zarnova-soak) share in
// reading a command line: one line on standard error for anything refused,
// with what the user typed shown escaped, and the parse that refuses a bad
// command line in that one line.
#pragma once

#include <CLI/CLI.hpp>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "whole_number.h"

namespace zarnova {

// "program: line" on standard error, every byte that is not printable ASCII
// (a line break or a stray byte inside a path) shown as \xHH.
inline void sayLine(std::string_view program, std::string_view line) {
  const std::string text = std::string(program) + ": " + shown(line) + "\n";
  std::fputs(text.c_str(), stderr);
}

// Parses the command line. Returns the status to end with at once: 0 after
// the help text, badArguments after one line saying what is wrong; nothing
// when the command line was read.
inline std::optional<int> parseOrRefuse(CLI::App& app, int argc, char** argv,
                                        std::string_view program, int badArguments) {
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& help) {
    return app.exit(help);
  } catch (const CLI::CallForAllHelp& help) {
    return app.exit(help);
  } catch (const CLI::ParseError& error) {
    sayLine(program, error.what());
    return badArguments;
  }
  return std::nullopt;
}

}  // namespace zarnova
