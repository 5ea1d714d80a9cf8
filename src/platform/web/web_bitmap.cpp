// Bitmaps through the browser. The width and height the header claims are
// read and checked here before the browser decodes anything, as the desktop
// does before SDL's decoder, and the decoded size is checked again after.
// The colours come back as stored; magenta stays magenta for the game's
// transparent key.
#include "platform/web/web_bitmap.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <utility>

#include "platform/web/web_files.h"
#include "platform/web/web_glue.h"

namespace zarnova {
namespace {

// The 14-byte file header: "BM", file size, two reserved words, pixel offset.
constexpr std::size_t FILE_HEADER_SIZE = 14;
// Every bitmap header after it opens with its own size in bytes.
constexpr std::size_t HEADER_SIZE_FIELD = 4;
// The OS/2 1.x header: 16-bit unsigned width and height.
constexpr std::uint32_t CORE_HEADER_SIZE = 12;
constexpr std::size_t CORE_SIZE_FIELDS = 4;
// Every later header: 32-bit signed width and height; negative height means
// the rows run top-down.
constexpr std::size_t INFO_SIZE_FIELDS = 8;
constexpr std::size_t SIZE_FIELDS_AT = FILE_HEADER_SIZE + HEADER_SIZE_FIELD;
constexpr std::size_t PROBE_SIZE = SIZE_FIELDS_AT + INFO_SIZE_FIELDS;
constexpr const char* BITMAP_TYPE = "image/bmp";

using Failure = std::string;

struct ClaimedSize {
  std::int64_t width = 0;
  std::int64_t height = 0;
};

std::uint32_t readLe16(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8;
}

std::uint32_t readLe32(const unsigned char* p) {
  return readLe16(p) | readLe16(p + 2) << 16;
}

std::int64_t readSignedLe32(const unsigned char* p) {
  return static_cast<std::int32_t>(readLe32(p));
}

std::string sizeText(std::int64_t width, std::int64_t height) {
  return std::to_string(width) + "x" + std::to_string(height);
}

Failure readClaimedSize(const std::vector<unsigned char>& file, ClaimedSize& size) {
  const std::size_t got = file.size();
  if (got < SIZE_FIELDS_AT) return "empty or too short for a bitmap header";
  if (file[0] != 'B' || file[1] != 'M') return "not a bitmap (no BM signature)";

  const std::uint32_t headerSize = readLe32(&file[FILE_HEADER_SIZE]);
  if (headerSize == CORE_HEADER_SIZE) {
    if (got < SIZE_FIELDS_AT + CORE_SIZE_FIELDS) return "bitmap header cut short";
    size = {readLe16(&file[SIZE_FIELDS_AT]), readLe16(&file[SIZE_FIELDS_AT + 2])};
    return {};
  }
  if (headerSize < CORE_HEADER_SIZE) {
    return "unsupported bitmap header of " + std::to_string(headerSize) + " bytes";
  }
  if (got < PROBE_SIZE) return "bitmap header cut short";
  size = {readSignedLe32(&file[SIZE_FIELDS_AT]), readSignedLe32(&file[SIZE_FIELDS_AT + 4])};
  return {};
}

// A bitmap may be as large as the image but no larger, and not empty.
Failure checkFits(std::int64_t width, std::int64_t height, const Image& image) {
  const std::int64_t w = width < 0 ? -width : width;
  const std::int64_t h = height < 0 ? -height : height;
  if (w == 0 || h == 0) return "bitmap of " + sizeText(width, height) + " has no pixels";
  if (w > image.width || h > image.height) {
    return "bitmap of " + sizeText(w, h) + " is larger than the image's " +
           sizeText(image.width, image.height);
  }
  return {};
}

// R, G, B, A bytes to 0xAARRGGBB.
std::vector<Color> toColors(const unsigned char* rgba, std::size_t count) {
  std::vector<Color> pixels(count);
  for (std::size_t i = 0; i < count; ++i) {
    const unsigned char* p = rgba + i * 4;
    pixels[i] = static_cast<Color>(p[3]) << 24 | static_cast<Color>(p[0]) << 16 |
                static_cast<Color>(p[1]) << 8 | p[2];
  }
  return pixels;
}

Failure decode(const std::vector<unsigned char>& file, const Image& image, Image& loaded) {
  ClaimedSize claimed;
  if (Failure failure = readClaimedSize(file, claimed); !failure.empty()) return failure;
  if (Failure failure = checkFits(claimed.width, claimed.height, image); !failure.empty()) {
    return failure;
  }
  std::array<char, WEB_REASON_SIZE> reason{};
  int width = 0;
  int height = 0;
  const std::unique_ptr<unsigned char, decltype(&std::free)> rgba(
      zarnova_decode_image(file.data(), static_cast<int>(file.size()), BITMAP_TYPE, &width, &height,
                           reason.data(), static_cast<int>(reason.size())),
      &std::free);
  if (!rgba) return reason[0] != '\0' ? reason.data() : "the browser cannot decode it";
  if (Failure failure = checkFits(width, height, image); !failure.empty()) {
    return "decoded " + failure;
  }
  loaded.width = width;
  loaded.height = height;
  loaded.pixels = toColors(rgba.get(), static_cast<std::size_t>(width) * height);
  return {};
}

}  // namespace

bool loadBmpThroughBrowser(const std::string& path, Image& image) {
  const FetchedFile file = fetchFile(path);
  Image loaded;
  const Failure failure = file.failure.empty() ? decode(file.bytes, image, loaded) : file.failure;
  if (!failure.empty()) {
    reportLoadFailure(path, failure);
    return false;
  }
  image = std::move(loaded);
  return true;
}

}  // namespace zarnova
