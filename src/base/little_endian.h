// Reading whole numbers stored low byte first, as the bitmap and sound file
// headers store them.
#pragma once

#include <cstdint>

namespace zarnova {

inline std::uint32_t readLe16(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8;
}

inline std::uint32_t readLe32(const unsigned char* p) {
  return readLe16(p) | readLe16(p + 2) << 16;
}

}  // namespace zarnova
