// The bitmap header's size fields.
#include "files/bmp_header.h"

#include "base/little_endian.h"

namespace zarnova {
namespace {

// The 14-byte file header: "BM", file size, two reserved words, pixel offset.
constexpr std::size_t FILE_HEADER_SIZE = 14;
// Every bitmap header after it opens with its own size in bytes.
constexpr std::size_t HEADER_SIZE_FIELD = 4;
// The OS/2 1.x header: 16-bit unsigned width and height.
constexpr std::uint32_t CORE_HEADER_SIZE = 12;
constexpr std::size_t CORE_SIZE_FIELDS = 4;
// Every later header: 32-bit signed width and height.
constexpr std::size_t INFO_SIZE_FIELDS = 8;
constexpr std::size_t SIZE_FIELDS_AT = FILE_HEADER_SIZE + HEADER_SIZE_FIELD;
static_assert(BMP_PROBE_SIZE == SIZE_FIELDS_AT + INFO_SIZE_FIELDS);

std::int64_t readSignedLe32(const unsigned char* p) {
  return static_cast<std::int32_t>(readLe32(p));
}

std::string sizeText(std::int64_t width, std::int64_t height) {
  return std::to_string(width) + "x" + std::to_string(height);
}

}  // namespace

std::string readBmpClaimedSize(std::span<const unsigned char> start, BmpClaimedSize& size) {
  const std::size_t got = start.size();
  if (got < SIZE_FIELDS_AT) return "empty or too short for a bitmap header";
  if (start[0] != 'B' || start[1] != 'M') return "not a bitmap (no BM signature)";

  const std::uint32_t headerSize = readLe32(&start[FILE_HEADER_SIZE]);
  const unsigned char* fields = &start[SIZE_FIELDS_AT];
  if (headerSize == CORE_HEADER_SIZE) {
    if (got < SIZE_FIELDS_AT + CORE_SIZE_FIELDS) return "bitmap header cut short";
    size = {readLe16(fields), readLe16(fields + 2)};
    return {};
  }
  if (headerSize < CORE_HEADER_SIZE) {
    return "unsupported bitmap header of " + std::to_string(headerSize) + " bytes";
  }
  if (got < BMP_PROBE_SIZE) return "bitmap header cut short";
  size = {readSignedLe32(fields), readSignedLe32(fields + 4)};
  return {};
}

std::string checkBmpFits(std::int64_t width, std::int64_t height, int imageWidth, int imageHeight) {
  const std::int64_t w = width < 0 ? -width : width;
  const std::int64_t h = height < 0 ? -height : height;
  if (w == 0 || h == 0) return "bitmap of " + sizeText(width, height) + " has no pixels";
  if (w > imageWidth || h > imageHeight) {
    return "bitmap of " + sizeText(w, h) + " is larger than the image's " +
           sizeText(imageWidth, imageHeight);
  }
  return {};
}

}  // namespace zarnova
