// What a Windows bitmap's headers claim about its size, read without decoding
// anything, and the rule that a bitmap fits the image it is loaded into. Both
// bitmap loaders (SDL's decoder on the desktop, the browser's in the page)
// check a file with these before their decoder allocates a pixel.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace zarnova {

// The file header and enough of the bitmap header to hold the size fields.
constexpr std::size_t BMP_PROBE_SIZE = 26;

// Width and height as the header claims them, wide enough for any sign (a
// negative height means the rows run top-down).
struct BmpClaimedSize {
  std::int64_t width = 0;
  std::int64_t height = 0;
};

// From the file's first bytes (BMP_PROBE_SIZE, or fewer if the file is
// shorter). Returns why they are not a bitmap header, or nothing.
std::string readBmpClaimedSize(std::span<const unsigned char> start, BmpClaimedSize& size);

// A bitmap may be as large as the image but no larger, and not empty.
// Returns why it does not fit, or nothing.
std::string checkBmpFits(std::int64_t width, std::int64_t height, int imageWidth, int imageHeight);

}  // namespace zarnova
