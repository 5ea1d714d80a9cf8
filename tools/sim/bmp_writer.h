// Writing pictures as 24-bit Windows bitmaps: the simulator's screenshots and
// the boss picture made by its generator share the one encoder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gfx/screen.h"

namespace zarnova {

// A bottom-up 24-bit BMP with a 40-byte info header, rows padded to four
// bytes; colourAt(x, y) gives the pixel as 0x??RRGGBB (the top byte is not
// written). The whole file is made in memory.
template <class ColourAt>
std::string encodeBmp24(int width, int height, ColourAt colourAt) {
  constexpr std::uint32_t FILE_HEADER_SIZE = 14;
  constexpr std::uint32_t INFO_HEADER_SIZE = 40;
  constexpr std::uint32_t PIXELS_PER_METRE = 2835;  // 72 dots per inch
  const auto rowBytes = static_cast<std::uint32_t>((width * 3 + 3) / 4 * 4);
  const std::uint32_t imageBytes = rowBytes * static_cast<std::uint32_t>(height);
  std::string out;
  const auto put = [&out](std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
      out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
  };
  out.reserve(FILE_HEADER_SIZE + INFO_HEADER_SIZE + imageBytes);
  out += "BM";
  put(FILE_HEADER_SIZE + INFO_HEADER_SIZE + imageBytes, 4);
  put(0, 4);  // reserved
  put(FILE_HEADER_SIZE + INFO_HEADER_SIZE, 4);
  put(INFO_HEADER_SIZE, 4);
  put(static_cast<std::uint32_t>(width), 4);
  put(static_cast<std::uint32_t>(height), 4);  // positive: rows run bottom-up
  put(1, 2);                                   // planes
  put(24, 2);                                  // bits per pixel
  put(0, 4);                                   // no compression
  put(imageBytes, 4);
  put(PIXELS_PER_METRE, 4);
  put(PIXELS_PER_METRE, 4);
  put(0, 4);  // colours used
  put(0, 4);  // important colours
  for (int y = height - 1; y >= 0; --y) {
    for (int x = 0; x < width; ++x) {
      const std::uint32_t c = colourAt(x, y);
      out.push_back(static_cast<char>(c & 0xFF));
      out.push_back(static_cast<char>((c >> 8) & 0xFF));
      out.push_back(static_cast<char>((c >> 16) & 0xFF));
    }
    for (auto pad = static_cast<std::uint32_t>(width * 3); pad < rowBytes; ++pad)
      out.push_back(0);
  }
  return out;
}

// A 640 x 480 screen. Returns why the file could not be written whole (the
// system's words), or nothing when it was.
std::string writeScreenBmp(const std::string& path, const std::vector<Color>& pixels);

}  // namespace zarnova
