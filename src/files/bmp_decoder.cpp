// Windows bitmaps decoded by stb_image (Debian's libstb-dev, compiled in here
// for bitmaps alone). The size the header claims is checked first, so that no
// file can make the decoder allocate more than the caller allows.
//
// Alpha, as SDL's decoder gives it: bitmaps without an alpha channel, and 32-bit
// ones whose alpha bytes are all zero, come out opaque. The two kinds of bitmap
// that stb_image and SDL decode to different pixels are refused, so that the
// boss never looks one way headless and another in the window.
#include "files/bmp_decoder.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <memory>
#include <utility>

#include "base/little_endian.h"
#include "files/bmp_header.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_BMP
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#include <stb/stb_image.h>

namespace zarnova {
namespace {

constexpr int RGBA = 4;

struct StbiFreer {
  void operator()(unsigned char* pixels) const { stbi_image_free(pixels); }
};

// Where the fields read here sit: the file header's pixel offset, the size of
// the bitmap header after it, and its bits per pixel (the OS/2 1.x header of
// 12 bytes has 16-bit sizes, so its depth comes earlier).
constexpr std::size_t PIXEL_OFFSET_AT = 10;
constexpr std::size_t HEADER_AT = 14;
constexpr std::uint32_t CORE_HEADER_SIZE = 12;
constexpr std::size_t CORE_DEPTH_AT = 24;
constexpr std::size_t INFO_DEPTH_AT = 28;
constexpr std::uint32_t HIGH_COLOR_DEPTH = 16;
constexpr std::uint32_t LARGEST_PALETTE_DEPTH = 8;
constexpr std::uint32_t CORE_PALETTE_ENTRY = 3;

// Why SDL would decode the bitmap to other pixels than stb_image, or nothing:
// 16-bit pixels (stb_image widens 5 bits to 8 by repeating the top ones, SDL
// by scaling, so that most colours differ by one), and an OS/2 1.x palette
// with fewer entries than its depth calls for (stb_image reads those the file
// has room for, SDL reads all of them, on into the pixels).
std::string decodedOtherwiseBySdl(std::span<const unsigned char> bytes) {
  if (bytes.size() < INFO_DEPTH_AT + 2) return {};  // too short for stb_image as well
  const std::uint32_t headerSize = readLe32(&bytes[HEADER_AT]);
  const bool core = headerSize == CORE_HEADER_SIZE;
  const std::uint32_t depth = readLe16(&bytes[core ? CORE_DEPTH_AT : INFO_DEPTH_AT]);
  if (depth == HIGH_COLOR_DEPTH) return "16-bit bitmaps are not read without SDL";
  if (core && depth <= LARGEST_PALETTE_DEPTH) {
    const std::uint64_t paletteEnd =
        HEADER_AT + CORE_HEADER_SIZE + (std::uint64_t{CORE_PALETTE_ENTRY} << depth);
    if (readLe32(&bytes[PIXEL_OFFSET_AT]) < paletteEnd) {
      return "an OS/2 bitmap with a short palette is not read without SDL";
    }
  }
  return {};
}

std::uint32_t argbOf(const unsigned char* rgba) {
  return static_cast<std::uint32_t>(rgba[3]) << 24 | static_cast<std::uint32_t>(rgba[0]) << 16 |
         static_cast<std::uint32_t>(rgba[1]) << 8 | static_cast<std::uint32_t>(rgba[2]);
}

}  // namespace

std::string decodeBmp(std::span<const unsigned char> bytes, int maxWidth, int maxHeight,
                      DecodedBitmap& out) {
  BmpClaimedSize claimed;
  const std::size_t probe = std::min(bytes.size(), BMP_PROBE_SIZE);
  if (std::string failure = readBmpClaimedSize(bytes.first(probe), claimed); !failure.empty()) {
    return failure;
  }
  if (std::string failure = checkBmpFits(claimed.width, claimed.height, maxWidth, maxHeight);
      !failure.empty()) {
    return failure;
  }
  if (std::string failure = decodedOtherwiseBySdl(bytes); !failure.empty()) return failure;
  if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    return "too large for a bitmap";
  }
  int width = 0;
  int height = 0;
  int channels = 0;
  const std::unique_ptr<unsigned char, StbiFreer> rgba(stbi_load_from_memory(
      bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, RGBA));
  if (!rgba) {
    const char* reason = stbi_failure_reason();
    return std::string("the decoder refused it (") + (reason != nullptr ? reason : "no reason") +
           ")";
  }
  if (std::string failure = checkBmpFits(width, height, maxWidth, maxHeight); !failure.empty()) {
    return "decoded " + failure;
  }
  DecodedBitmap decoded;
  decoded.width = width;
  decoded.height = height;
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  decoded.pixels.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    decoded.pixels[i] = argbOf(rgba.get() + i * RGBA);
  }
  out = std::move(decoded);
  return {};
}

}  // namespace zarnova
