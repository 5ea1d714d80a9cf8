// Bitmaps through the browser. The width and height the header claims are
// read and checked here before the browser decodes anything, as the desktop
// does before SDL's decoder, and the decoded size is checked again after.
// The colours come back as stored; magenta stays magenta for the game's
// transparent key.
#include "platform/web/web_bitmap.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <utility>

#include "files/bmp_header.h"
#include "platform/web/web_files.h"
#include "platform/web/web_glue.h"

namespace zarnova {
namespace {

constexpr const char* BITMAP_TYPE = "image/bmp";

using Failure = std::string;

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

// What the header claims, checked against the image's size: nothing that
// fails here reaches the browser's decoder.
Failure checkHeader(const std::vector<unsigned char>& file, int width, int height) {
  BmpClaimedSize claimed;
  const std::size_t probed = std::min(file.size(), BMP_PROBE_SIZE);
  if (Failure failure = readBmpClaimedSize(std::span(file).first(probed), claimed);
      !failure.empty()) {
    return failure;
  }
  return checkBmpFits(claimed.width, claimed.height, width, height);
}

Failure decode(const std::string& path, const std::vector<unsigned char>& file, const Image& image,
               Image& loaded) {
  if (Failure failure = checkHeader(file, image.width, image.height); !failure.empty()) {
    return failure;
  }
  std::array<char, WEB_REASON_SIZE> reason{};
  int width = 0;
  int height = 0;
  const std::unique_ptr<unsigned char, decltype(&std::free)> rgba(
      zarnova_decoded_image(path.c_str(), &width, &height, reason.data(),
                            static_cast<int>(reason.size())),
      &std::free);
  if (!rgba) return reason[0] != '\0' ? reason.data() : "the browser cannot decode it";
  if (Failure failure = checkBmpFits(width, height, image.width, image.height); !failure.empty()) {
    return "decoded " + failure;
  }
  loaded.width = width;
  loaded.height = height;
  loaded.pixels = toColors(rgba.get(), static_cast<std::size_t>(width) * height);
  return {};
}

}  // namespace

void decodeBmpAhead(const std::string& path, int width, int height) {
  const FetchedFile file = fetchedFile(path);
  if (!file.failure.empty() || !checkHeader(file.bytes, width, height).empty()) return;
  zarnova_predecode_image(path.c_str(), file.bytes.data(), static_cast<int>(file.bytes.size()),
                          BITMAP_TYPE);
}

bool loadBmpThroughBrowser(const std::string& path, Image& image) {
  const FetchedFile file = fetchedFile(path);
  Image loaded;
  const Failure failure =
      file.failure.empty() ? decode(path, file.bytes, image, loaded) : file.failure;
  if (!failure.empty()) {
    reportLoadFailure(path, failure);
    return false;
  }
  image = std::move(loaded);
  return true;
}

}  // namespace zarnova
