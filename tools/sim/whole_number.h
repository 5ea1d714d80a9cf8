// How the tools read a whole-number option (a seed, a pass count, a level):
// decimal digits and nothing else, within the option's bounds, so that "-1",
// "+5", "1e3" or "2.5" are refused instead of read as some other number.
#pragma once

#include <charconv>
#include <cstdint>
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

// The one line that refuses `text` as `option`.
inline std::string notAWholeNumber(std::string_view option, std::string_view text,
                                   std::uint64_t least, std::uint64_t most) {
  return "bad " + std::string(option) + " '" + std::string(text) + "' (a whole number from " +
         std::to_string(least) + " to " + std::to_string(most) + ")";
}

}  // namespace zarnova
