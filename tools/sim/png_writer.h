// Writing pictures as compressed PNG files through libpng: the desktop icons
// (with transparency) and the simulator's .png screenshots. libpng is
// optional when the build is configured (Windows has none): a build without
// it writes no PNG and says so in one line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/crc32.h"
#include "gfx/screen.h"

namespace zarnova {

// Whether the picture's top byte is written as its opacity (icons) or left
// out for an opaque RGB picture (screens, whose top byte means nothing).
enum class PngAlpha { KEEP, DROP };

// Whether this build writes PNG files at all, and what it says when it does not.
bool canWritePng();
inline constexpr char NO_PNG_SUPPORT[] = "this build writes no PNG (made without libpng)";

// Whether a file name asks for a PNG: it ends in ".png", in any case.
bool namesPng(const std::string& path);

struct PngBytes {
  std::vector<std::uint8_t> bytes;  // the whole file; empty when not made
  std::string error;                // why not, in one line
};

// The PNG file of a width x height picture of 0xAARRGGBB pixels in rows from
// the top, 8 bits a channel.
PngBytes encodePng(int width, int height, const std::vector<Color>& pixels, PngAlpha alpha);

// Writes it. Returns why the file could not be written whole (a refused
// picture, a build without PNG, or the system's words), or nothing when it was.
std::string writePng(const std::string& path, int width, int height,
                     const std::vector<Color>& pixels, PngAlpha alpha);

// A 640 x 480 screen, opaque.
std::string writeScreenPng(const std::string& path, const std::vector<Color>& pixels);

}  // namespace zarnova
