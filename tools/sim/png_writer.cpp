// PNG by hand: signature, IHDR, one IDAT holding a zlib stream of stored
// blocks (each row led by filter type 0), IEND.
#include "png_writer.h"

#include <algorithm>
#include <array>
#include <fstream>

namespace zarnova {
namespace {

constexpr std::array<std::uint8_t, 8> PNG_SIGNATURE = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::uint8_t BIT_DEPTH = 8;
constexpr std::uint8_t COLOR_TYPE_RGBA = 6;
constexpr std::uint8_t FILTER_NONE = 0;
constexpr std::uint32_t ADLER_MODULUS = 65521u;
// zlib header: deflate with a 32 KiB window, no dictionary, the check bits
// making 0x7801 a multiple of 31.
constexpr std::array<std::uint8_t, 2> ZLIB_HEADER = {0x78, 0x01};
constexpr std::size_t STORED_BLOCK_MAX = 65535;

using Bytes = std::vector<std::uint8_t>;

void putBigEndian(Bytes& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) {
    out.push_back(static_cast<std::uint8_t>(value >> shift));
  }
}

void putLittleEndian16(Bytes& out, std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

// A chunk: length, type, data, and the CRC of type and data.
void putChunk(Bytes& out, const char (&type)[5], const Bytes& data) {
  putBigEndian(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t typeStart = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  putBigEndian(out, crc32Of(std::span(out).subspan(typeStart)));
}

// The rows as PNG filters them: a 0 (no filter) before each, then R, G, B, A.
Bytes scanLines(int width, int height, const std::vector<Color>& pixels) {
  Bytes raw;
  raw.reserve(static_cast<std::size_t>(height) * (1 + 4 * static_cast<std::size_t>(width)));
  for (int y = 0; y < height; ++y) {
    raw.push_back(FILTER_NONE);
    for (int x = 0; x < width; ++x) {
      const Color c = pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                             static_cast<std::size_t>(x)];
      for (int shift : {16, 8, 0, 24})
        raw.push_back(static_cast<std::uint8_t>(c >> shift));
    }
  }
  return raw;
}

// A zlib stream of stored blocks: header, blocks of at most 65535 bytes (each
// with its length and the length's complement), Adler-32 of the data.
Bytes zlibStored(const Bytes& data) {
  Bytes out(ZLIB_HEADER.begin(), ZLIB_HEADER.end());
  std::size_t at = 0;
  do {
    const std::size_t length = std::min(STORED_BLOCK_MAX, data.size() - at);
    const bool last = at + length == data.size();
    out.push_back(last ? 1 : 0);  // BFINAL, BTYPE 00 (stored)
    putLittleEndian16(out, static_cast<std::uint32_t>(length));
    putLittleEndian16(out, static_cast<std::uint32_t>(~length & 0xFFFFu));
    out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(at),
               data.begin() + static_cast<std::ptrdiff_t>(at + length));
    at += length;
  } while (at < data.size());
  putBigEndian(out, adler32Of(data));
  return out;
}

}  // namespace

std::uint32_t adler32Of(std::span<const std::uint8_t> bytes) {
  std::uint32_t a = 1;
  std::uint32_t b = 0;
  for (std::uint8_t byte : bytes) {
    a = (a + byte) % ADLER_MODULUS;
    b = (b + a) % ADLER_MODULUS;
  }
  return (b << 16) | a;
}

std::vector<std::uint8_t> pngBytes(int width, int height, const std::vector<Color>& pixels) {
  Bytes out(PNG_SIGNATURE.begin(), PNG_SIGNATURE.end());
  Bytes header;
  putBigEndian(header, static_cast<std::uint32_t>(width));
  putBigEndian(header, static_cast<std::uint32_t>(height));
  // Depth and colour type, then compression, filter method and interlace: all 0.
  header.insert(header.end(), {BIT_DEPTH, COLOR_TYPE_RGBA, 0, 0, 0});
  putChunk(out, "IHDR", header);
  putChunk(out, "IDAT", zlibStored(scanLines(width, height, pixels)));
  putChunk(out, "IEND", {});
  return out;
}

bool writePng(const std::string& path, int width, int height, const std::vector<Color>& pixels) {
  if (width <= 0 || height <= 0 ||
      pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
    return false;
  }
  const Bytes bytes = pngBytes(width, height, pixels);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace zarnova
