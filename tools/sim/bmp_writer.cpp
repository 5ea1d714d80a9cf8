// The BMP writer: a 14-byte file header, a 40-byte info header, then rows of
// blue, green, red from the bottom up, each already a multiple of 4 bytes.
// The whole picture is made in memory and written in one go.
#include "bmp_writer.h"

#include <cstdint>

#include "output_file.h"

namespace zarnova {
namespace {

constexpr std::uint32_t FILE_HEADER_SIZE = 14;
constexpr std::uint32_t INFO_HEADER_SIZE = 40;
constexpr std::uint32_t ROW_BYTES = SCREEN_WIDTH * 3;

void put16(std::string& out, std::uint16_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>(v >> 8));
}

void put32(std::string& out, std::uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8)
    out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

std::string bmpBytes(const std::vector<Color>& pixels) {
  const std::uint32_t imageBytes = ROW_BYTES * SCREEN_HEIGHT;
  std::string out;
  out.reserve(FILE_HEADER_SIZE + INFO_HEADER_SIZE + imageBytes);
  out += "BM";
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
  for (int y = SCREEN_HEIGHT - 1; y >= 0; --y) {
    for (int x = 0; x < SCREEN_WIDTH; ++x) {
      const Color c = pixels[static_cast<std::size_t>(y * SCREEN_WIDTH + x)];
      out.push_back(static_cast<char>(c & 0xFF));
      out.push_back(static_cast<char>((c >> 8) & 0xFF));
      out.push_back(static_cast<char>((c >> 16) & 0xFF));
    }
  }
  return out;
}

}  // namespace

std::string writeScreenBmp(const std::string& path, const std::vector<Color>& pixels) {
  OutputFile out(path);
  if (out.write(bmpBytes(pixels)) && out.close()) return {};
  return out.error();
}

}  // namespace zarnova
