// The BMP writer: a 14-byte file header, a 40-byte info header, then rows of
// blue, green, red from the bottom up, each already a multiple of 4 bytes.
#include "bmp_writer.h"

#include <cstdint>
#include <fstream>

namespace zarnova {
namespace {

constexpr std::uint32_t FILE_HEADER_SIZE = 14;
constexpr std::uint32_t INFO_HEADER_SIZE = 40;
constexpr std::uint32_t ROW_BYTES = SCREEN_WIDTH * 3;

void put16(std::ofstream& out, std::uint16_t v) {
  const char bytes[2] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
  out.write(bytes, 2);
}

void put32(std::ofstream& out, std::uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8)
    out.put(static_cast<char>((v >> shift) & 0xFF));
}

}  // namespace

bool writeScreenBmp(const std::string& path, const std::vector<Color>& pixels) {
  std::ofstream out(path, std::ios::binary);
  if (!out) return false;
  const std::uint32_t imageBytes = ROW_BYTES * SCREEN_HEIGHT;
  out.put('B');
  out.put('M');
  put32(out, FILE_HEADER_SIZE + INFO_HEADER_SIZE + imageBytes);
  put32(out, 0);
  put32(out, FILE_HEADER_SIZE + INFO_HEADER_SIZE);
  put32(out, INFO_HEADER_SIZE);
  put32(out, SCREEN_WIDTH);
  put32(out, SCREEN_HEIGHT);
  put16(out, 1);   // planes
  put16(out, 24);  // bits per pixel
  put32(out, 0);   // no compression
  put32(out, imageBytes);
  put32(out, 2835);  // 72 dots per inch
  put32(out, 2835);
  put32(out, 0);
  put32(out, 0);
  std::vector<char> row(ROW_BYTES);
  for (int y = SCREEN_HEIGHT - 1; y >= 0; --y) {
    for (int x = 0; x < SCREEN_WIDTH; ++x) {
      const Color c = pixels[static_cast<std::size_t>(y * SCREEN_WIDTH + x)];
      row[static_cast<std::size_t>(x * 3)] = static_cast<char>(c & 0xFF);
      row[static_cast<std::size_t>(x * 3 + 1)] = static_cast<char>((c >> 8) & 0xFF);
      row[static_cast<std::size_t>(x * 3 + 2)] = static_cast<char>((c >> 16) & 0xFF);
    }
    out.write(row.data(), static_cast<std::streamsize>(row.size()));
  }
  return static_cast<bool>(out);
}

}  // namespace zarnova
