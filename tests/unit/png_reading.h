// Reading a picture file back for the tests: its bytes, and a PNG's pixels
// through libpng's own reader (what the writer made must decode, in any
// reader, to the pixels it was given).
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#ifdef ZARNOVA_HAVE_PNG
#include <gtest/gtest.h>
#include <png.h>
#endif

#include "gfx/screen.h"

namespace zarnova {

inline std::vector<std::uint8_t> readFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

#ifdef ZARNOVA_HAVE_PNG

struct ReadPng {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  bool hasAlpha = false;
  std::vector<Color> pixels;  // 0xAARRGGBB; alpha 0xFF where the file has none
};

inline std::optional<ReadPng> readPng(const std::vector<std::uint8_t>& bytes) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0) {
    ADD_FAILURE() << "libpng: " << image.message;
    return std::nullopt;
  }
  ReadPng read;
  read.width = image.width;
  read.height = image.height;
  read.hasAlpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  image.format = PNG_FORMAT_RGBA;
  std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr) == 0) {
    ADD_FAILURE() << "libpng: " << image.message;
    return std::nullopt;
  }
  for (std::size_t at = 0; at + 3 < rgba.size(); at += 4) {
    read.pixels.push_back(Color{rgba[at + 3]} << 24 | Color{rgba[at]} << 16 |
                          Color{rgba[at + 1]} << 8 | rgba[at + 2]);
  }
  return read;
}

#endif

}  // namespace zarnova
