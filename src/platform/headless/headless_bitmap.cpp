// Bitmap files read whole, then decoded in memory.
#include "platform/headless/headless_bitmap.h"

#include <cstddef>
#include <cstdio>
#include <utility>
#include <vector>

#include "files/bmp_decoder.h"
#include "files/whole_file.h"

namespace zarnova::headless {
namespace {

// Room for 32-bit pixels filling the image, with a palette, colour profile
// and headers beside them; a larger file cannot be a bitmap the image holds.
std::size_t largestFileFor(const Image& image) {
  constexpr std::size_t HEADERS_AND_PROFILE = std::size_t{1} << 20;
  return static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) *
             sizeof(Color) +
         HEADERS_AND_PROFILE;
}

}  // namespace

bool loadBmpInto(const std::string& path, Image& image) {
  std::vector<unsigned char> bytes;
  std::string failure = readWholeFile(path, largestFileFor(image), {}, bytes);
  DecodedBitmap decoded;
  if (failure.empty()) failure = decodeBmp(bytes, image.width, image.height, decoded);
  if (!failure.empty()) {
    const std::string line = "zarnova: cannot load " + path + ": " + failure + "\n";
    std::fputs(line.c_str(), stderr);
    return false;
  }
  Image loaded;
  loaded.width = decoded.width;
  loaded.height = decoded.height;
  loaded.pixels = std::move(decoded.pixels);
  image = std::move(loaded);
  return true;
}

}  // namespace zarnova::headless
