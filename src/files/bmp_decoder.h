// Decoding a Windows bitmap held in memory, with no window system: the
// headless tools and the builds without SDL read the boss picture through it,
// and it gives the same pixels as the desktop's SDL decoder.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace zarnova {

// A decoded bitmap: 0xAARRGGBB pixels, rows from the top.
struct DecodedBitmap {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
};

// Decodes the Windows bitmap held in bytes; refuses one larger than
// maxWidth x maxHeight (checked from its header with readBmpClaimedSize and
// checkBmpFits of base/bmp_header.h before any pixel is allocated). Returns
// why it could not (one line, no name in it), or an empty string.
std::string decodeBmp(std::span<const unsigned char> bytes, int maxWidth, int maxHeight,
                      DecodedBitmap& out);

}  // namespace zarnova
