// CRC-32, eight bytes at a time ("slicing by 8") from tables made at compile
// time: the same checksum as a byte at a time, some six times faster, so
// that a save state (64 KiB, once a frame for rewind) costs little.
#include "base/crc32.h"

#include <array>
#include <cstddef>

namespace zarnova {
namespace {

constexpr std::uint32_t CRC_POLYNOMIAL = 0xEDB88320u;  // reflected
constexpr std::size_t SLICES = 8;

using CrcTables = std::array<std::array<std::uint32_t, 256>, SLICES>;

// Table 0 is the byte-at-a-time table; table k advances a byte's remainder
// past k more zero bytes.
constexpr CrcTables makeCrcTables() {
  CrcTables tables{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int bit = 0; bit < 8; ++bit) {
      c = (c & 1u) != 0 ? CRC_POLYNOMIAL ^ (c >> 1) : c >> 1;
    }
    tables[0][n] = c;
  }
  for (std::size_t k = 1; k < SLICES; ++k) {
    for (std::uint32_t n = 0; n < 256; ++n) {
      const std::uint32_t previous = tables[k - 1][n];
      tables[k][n] = tables[0][previous & 0xFFu] ^ (previous >> 8);
    }
  }
  return tables;
}

constexpr CrcTables CRC_TABLES = makeCrcTables();

}  // namespace

std::uint32_t crc32Of(std::span<const std::uint8_t> bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  const std::uint8_t* p = bytes.data();
  std::size_t left = bytes.size();
  const auto& t = CRC_TABLES;
  for (; left >= SLICES; left -= SLICES, p += SLICES) {
    const std::uint32_t low =
        crc ^ (static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
               static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24);
    crc = t[7][low & 0xFFu] ^ t[6][(low >> 8) & 0xFFu] ^ t[5][(low >> 16) & 0xFFu] ^
          t[4][low >> 24] ^ t[3][p[4]] ^ t[2][p[5]] ^ t[1][p[6]] ^ t[0][p[7]];
  }
  for (; left > 0; --left, ++p) {
    crc = t[0][(crc ^ *p) & 0xFFu] ^ (crc >> 8);
  }
  return crc ^ 0xFFFFFFFFu;
}

}  // namespace zarnova
