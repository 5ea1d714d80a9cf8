// PNG through libpng's simplified writer, which filters each row and deflates
// the picture (with a palette when that is smaller), and reports its errors in
// the image rather than by a long jump.
// Without libpng (ZARNOVA_HAVE_PNG undefined) every write is refused.
#include "png_writer.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "output_file.h"

#ifdef ZARNOVA_HAVE_PNG
#include <png.h>
#endif

namespace zarnova {
namespace {

constexpr std::string_view PNG_EXTENSION = ".png";
// Far beyond any icon or screen: keeps width * height * 4 within every size type.
constexpr int MAX_SIDE = 1 << 14;

#ifdef ZARNOVA_HAVE_PNG
constexpr std::size_t PALETTE_MAX = 256;

// A pixel's channels in the order PNG stores them: R, G, B (then A).
void putChannels(std::vector<std::uint8_t>& out, Color c, bool keepAlpha) {
  out.push_back(static_cast<std::uint8_t>(c >> 16));
  out.push_back(static_cast<std::uint8_t>(c >> 8));
  out.push_back(static_cast<std::uint8_t>(c));
  if (keepAlpha) out.push_back(static_cast<std::uint8_t>(c >> 24));
}

// The picture as libpng's simplified writer takes it.
struct PngInput {
  png_uint_32 format = 0;
  png_uint_32 colormapEntries = 0;
  std::vector<std::uint8_t> colormap;  // the palette's channels, when there is one
  std::vector<std::uint8_t> data;      // one palette index a pixel, or its channels
};

// Every pixel's channels.
PngInput channelsOf(const std::vector<Color>& pixels, bool keepAlpha) {
  PngInput input;
  input.format = keepAlpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
  input.data.reserve(pixels.size() * (keepAlpha ? 4 : 3));
  for (const Color c : pixels)
    putChannels(input.data, c, keepAlpha);
  return input;
}

// A palette, its entries in the order the colours first appear, and one index
// a pixel (libpng packs them into the fewest bits the palette needs); nothing
// when the picture has more than 256 colours.
std::optional<PngInput> paletteOf(const std::vector<Color>& pixels, bool keepAlpha) {
  const Color seen = keepAlpha ? 0xFFFFFFFFu : 0x00FFFFFFu;
  PngInput input;
  input.format = keepAlpha ? PNG_FORMAT_RGBA_COLORMAP : PNG_FORMAT_RGB_COLORMAP;
  std::unordered_map<Color, std::uint8_t> indexOf;
  input.data.reserve(pixels.size());
  for (const Color pixel : pixels) {
    const Color colour = pixel & seen;
    const auto [entry, added] =
        indexOf.try_emplace(colour, static_cast<std::uint8_t>(indexOf.size()));
    if (added) {
      if (indexOf.size() > PALETTE_MAX) return std::nullopt;
      putChannels(input.colormap, colour, keepAlpha);
    }
    input.data.push_back(entry->second);
  }
  input.colormapEntries = static_cast<png_uint_32>(indexOf.size());
  return input;
}

PngBytes encodeInput(int width, int height, const PngInput& input) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = input.format;
  image.colormap_entries = input.colormapEntries;
  const void* colormap = input.colormap.empty() ? nullptr : input.colormap.data();
  // Asked first for the size, then written into a buffer of that size.
  png_alloc_size_t size = 0;
  PngBytes out;
  if (png_image_write_to_memory(&image, nullptr, &size, 0, input.data.data(), 0, colormap) != 0) {
    out.bytes.resize(size);
    if (png_image_write_to_memory(&image, out.bytes.data(), &size, 0, input.data.data(), 0,
                                  colormap) != 0) {
      out.bytes.resize(size);
      return out;
    }
  }
  out.bytes.clear();
  out.error = std::string("libpng: ") + image.message;
  png_image_free(&image);
  return out;
}
#endif

}  // namespace

bool canWritePng() {
#ifdef ZARNOVA_HAVE_PNG
  return true;
#else
  return false;
#endif
}

bool namesPng(const std::string& path) {
  if (path.size() < PNG_EXTENSION.size()) return false;
  return std::equal(
      PNG_EXTENSION.begin(), PNG_EXTENSION.end(),
      path.end() - static_cast<std::ptrdiff_t>(PNG_EXTENSION.size()),
      [](char want, char got) { return want == std::tolower(static_cast<unsigned char>(got)); });
}

PngBytes encodePng(int width, int height, const std::vector<Color>& pixels, PngAlpha alpha) {
  if (width <= 0 || height <= 0 || width > MAX_SIDE || height > MAX_SIDE ||
      pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
    return {{}, "the picture is not " + std::to_string(width) + " x " + std::to_string(height)};
  }
#ifdef ZARNOVA_HAVE_PNG
  // A palette makes the smaller file for most pictures of few colours (an
  // icon, a screen of the game), but not for every small one: both are made
  // then, and the smaller kept.
  const bool keepAlpha = alpha == PngAlpha::KEEP;
  PngBytes smallest = encodeInput(width, height, channelsOf(pixels, keepAlpha));
  if (const std::optional<PngInput> palette = paletteOf(pixels, keepAlpha);
      palette && smallest.error.empty()) {
    PngBytes indexed = encodeInput(width, height, *palette);
    if (indexed.error.empty() && indexed.bytes.size() < smallest.bytes.size()) {
      smallest = std::move(indexed);
    }
  }
  return smallest;
#else
  static_cast<void>(alpha);
  return {{}, NO_PNG_SUPPORT};
#endif
}

std::string writePng(const std::string& path, int width, int height,
                     const std::vector<Color>& pixels, PngAlpha alpha) {
  if (!canWritePng()) return NO_PNG_SUPPORT;
  const PngBytes png = encodePng(width, height, pixels, alpha);
  if (!png.error.empty()) return png.error;
  OutputFile out(path);
  const std::string_view bytes(reinterpret_cast<const char*>(png.bytes.data()), png.bytes.size());
  if (out.write(bytes) && out.close()) return {};
  return out.error();
}

std::string writeScreenPng(const std::string& path, const std::vector<Color>& pixels) {
  return writePng(path, SCREEN_WIDTH, SCREEN_HEIGHT, pixels, PngAlpha::DROP);
}

}  // namespace zarnova
