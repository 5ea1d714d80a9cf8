// How the tools read a whole-number option (a seed, a pass count, a level):
// decimal digits and nothing else, within the option's bounds, so that "-1",
// "+5", "1e3" or "2.5" are refused instead of read as some other number; and
// how they show what the user typed in a one-line message.
#pragma once

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace zarnova {

inline std::optional<std::uint64_t> parseWholeNumber(std::string_view text, std::uint64_t least,
                                                     std::uint64_t most) {
  std::uint64_t value = 0;
  const char* end = text.data() + text.size();
  if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc{} || stop != end || value < least || value > most) return std::nullopt;
  return value;
}

// What the user typed, fit for one line of a message: bytes that are not
// printable ASCII (a line break, a stray byte of another encoding) as \xHH.
inline std::string shown(std::string_view text) {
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

// The one line that refuses `text` as `option`.
inline std::string notAWholeNumber(std::string_view option, std::string_view text,
                                   std::uint64_t least, std::uint64_t most) {
  return "bad " + std::string(option) + " '" + std::string(text) + "' (a whole number from " +
         std::to_string(least) + " to " + std::to_string(most) + ")";
}

// Reads a whole-number option, or prints the line that refuses it (after
// "program: ") on standard error and gives nothing.
inline std::optional<std::uint64_t> readWholeOption(std::string_view program,
                                                    std::string_view option, std::string_view text,
                                                    std::uint64_t least, std::uint64_t most) {
  const std::optional<std::uint64_t> value = parseWholeNumber(text, least, most);
  if (!value) {
    const std::string line =
        std::string(program) + ": " + shown(notAWholeNumber(option, text, least, most)) + "\n";
    std::fputs(line.c_str(), stderr);
  }
  return value;
}

}  // namespace zarnova
