// CRC-32, a byte at a time from a table made at compile time.
#include "base/crc32.h"

#include <array>

namespace zarnova {
namespace {

constexpr std::uint32_t CRC_POLYNOMIAL = 0xEDB88320u;  // reflected

constexpr std::array<std::uint32_t, 256> makeCrcTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < table.size(); ++n) {
    std::uint32_t c = n;
    for (int bit = 0; bit < 8; ++bit) {
      c = (c & 1u) != 0 ? CRC_POLYNOMIAL ^ (c >> 1) : c >> 1;
    }
    table[n] = c;
  }
  return table;
}

constexpr std::array<std::uint32_t, 256> CRC_TABLE = makeCrcTable();

}  // namespace

std::uint32_t crc32Of(std::span<const std::uint8_t> bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::uint8_t b : bytes) {
    crc = CRC_TABLE[(crc ^ b) & 0xFFu] ^ (crc >> 8);
  }
  return crc ^ 0xFFFFFFFFu;
}

}  // namespace zarnova
