// Writing a picture with transparency as a PNG file, with no library: the
// pixels go into zlib "stored" blocks (no compression), which every PNG reader
// takes. Used for the desktop icons.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "base/crc32.h"
#include "gfx/screen.h"

namespace zarnova {

// The checksums the format asks for: CRC-32 over each chunk (crc32Of, from
// platform/crc32.h), Adler-32 over the zlib stream.
std::uint32_t adler32Of(std::span<const std::uint8_t> bytes);

// The PNG bytes of a width x height picture, 8-bit RGBA, from 0xAARRGGBB
// pixels in rows from the top.
std::vector<std::uint8_t> pngBytes(int width, int height, const std::vector<Color>& pixels);

// Writes them; false if the file cannot be written.
bool writePng(const std::string& path, int width, int height, const std::vector<Color>& pixels);

}  // namespace zarnova
