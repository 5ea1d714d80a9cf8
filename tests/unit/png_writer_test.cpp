// The icons' PNG writer, read back by a small reader of its own: the
// checksums against their published check values, every chunk's CRC, the
// header, and the pixels through the stored zlib blocks, one block and many.
#include "png_writer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zarnova {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes bytesOf(std::string_view text) {
  return Bytes(text.begin(), text.end());
}

TEST(PngChecksums, MatchTheirCheckValues) {
  EXPECT_EQ(crc32Of(bytesOf("123456789")), 0xCBF43926u);
  EXPECT_EQ(crc32Of(bytesOf("")), 0u);
  EXPECT_EQ(adler32Of(bytesOf("Wikipedia")), 0x11E60398u);
  EXPECT_EQ(adler32Of(bytesOf("")), 1u);
  // Long enough for the sums to wrap past their modulus many times.
  EXPECT_EQ(adler32Of(Bytes(100000, 0xFF)), 0x149A302Cu);
}

std::uint32_t bigEndian(const Bytes& b, std::size_t at) {
  return std::uint32_t{b.at(at)} << 24 | std::uint32_t{b.at(at + 1)} << 16 |
         std::uint32_t{b.at(at + 2)} << 8 | std::uint32_t{b.at(at + 3)};
}

struct ReadPng {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  Bytes header;
  std::vector<std::string> chunkTypes;
  std::vector<Color> pixels;
  int storedBlocks = 0;
};

// Reads what pngBytes writes: checks each chunk's CRC, undoes the stored
// blocks (checking each length against its complement and the Adler-32), and
// turns the filter-0 rows back into 0xAARRGGBB.
std::optional<ReadPng> readPng(const Bytes& png) {
  const Bytes signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (png.size() < 8 || !std::equal(signature.begin(), signature.end(), png.begin())) {
    ADD_FAILURE() << "no PNG signature";
    return std::nullopt;
  }
  ReadPng read;
  Bytes zlib;
  for (std::size_t at = 8; at < png.size();) {
    const std::uint32_t length = bigEndian(png, at);
    const std::string type(png.begin() + static_cast<std::ptrdiff_t>(at + 4),
                           png.begin() + static_cast<std::ptrdiff_t>(at + 8));
    const Bytes typeAndData(png.begin() + static_cast<std::ptrdiff_t>(at + 4),
                            png.begin() + static_cast<std::ptrdiff_t>(at + 8 + length));
    EXPECT_EQ(bigEndian(png, at + 8 + length), crc32Of(typeAndData)) << type << " CRC";
    const Bytes data(typeAndData.begin() + 4, typeAndData.end());
    if (type == "IHDR") read.header = data;
    if (type == "IDAT") zlib.insert(zlib.end(), data.begin(), data.end());
    read.chunkTypes.push_back(type);
    at += 12 + length;
  }
  if (read.header.size() != 13 || zlib.size() < 6) {
    ADD_FAILURE() << "no IHDR or IDAT";
    return std::nullopt;
  }
  read.width = bigEndian(read.header, 0);
  read.height = bigEndian(read.header, 4);
  EXPECT_EQ((zlib[0] * 256 + zlib[1]) % 31, 0) << "zlib header check bits";
  EXPECT_EQ(zlib[0] & 0x0F, 8) << "deflate";
  Bytes raw;
  std::size_t at = 2;
  for (bool last = false; !last;) {
    last = (zlib.at(at) & 1) != 0;
    EXPECT_EQ(zlib.at(at) & 0x06, 0) << "a stored block";
    const std::uint32_t length = zlib.at(at + 1) | zlib.at(at + 2) << 8;
    const std::uint32_t complement = zlib.at(at + 3) | zlib.at(at + 4) << 8;
    EXPECT_EQ(length ^ 0xFFFFu, complement);
    raw.insert(raw.end(), zlib.begin() + static_cast<std::ptrdiff_t>(at + 5),
               zlib.begin() + static_cast<std::ptrdiff_t>(at + 5 + length));
    at += 5 + length;
    ++read.storedBlocks;
  }
  EXPECT_EQ(bigEndian(zlib, at), adler32Of(raw));
  EXPECT_EQ(at + 4, zlib.size());
  const std::size_t rowBytes = 1 + 4 * std::size_t{read.width};
  if (raw.size() != rowBytes * read.height) {
    ADD_FAILURE() << "raw size " << raw.size();
    return std::nullopt;
  }
  for (std::size_t row = 0; row < read.height; ++row) {
    EXPECT_EQ(raw[row * rowBytes], 0) << "filter of row " << row;
    for (std::size_t x = 0; x < read.width; ++x) {
      const std::uint8_t* p = &raw[row * rowBytes + 1 + 4 * x];
      read.pixels.push_back(Color{p[3]} << 24 | Color{p[0]} << 16 | Color{p[1]} << 8 | p[2]);
    }
  }
  return read;
}

std::vector<Color> pattern(int width, int height) {
  std::vector<Color> pixels;
  for (int i = 0; i < width * height; ++i) {
    // Every channel varies, alpha included, and no two neighbours are alike.
    pixels.push_back(static_cast<Color>(i * 2654435761u) ^ static_cast<Color>(i));
  }
  return pixels;
}

TEST(PngWriter, WritesRgbaPixelsThatReadBackExactly) {
  struct Case {
    int width;
    int height;
    int storedBlocks;
  };
  // 48 x 48 fits one stored block; 256 x 256 (an icon) needs five.
  for (const Case& c : {Case{1, 1, 1}, Case{48, 48, 1}, Case{3, 7, 1}, Case{256, 256, 5}}) {
    const std::vector<Color> pixels = pattern(c.width, c.height);
    const auto read = readPng(pngBytes(c.width, c.height, pixels));
    ASSERT_TRUE(read.has_value()) << c.width << "x" << c.height;
    EXPECT_EQ(read->width, static_cast<std::uint32_t>(c.width));
    EXPECT_EQ(read->height, static_cast<std::uint32_t>(c.height));
    EXPECT_EQ(read->header[8], 8) << "bit depth";
    EXPECT_EQ(read->header[9], 6) << "colour type RGBA";
    EXPECT_EQ(read->chunkTypes, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
    EXPECT_EQ(read->storedBlocks, c.storedBlocks);
    EXPECT_EQ(read->pixels, pixels) << c.width << "x" << c.height;
  }
}

TEST(PngWriter, RefusesPixelsThatDoNotFillThePicture) {
  const std::string path = ::testing::TempDir() + "zarnova-png-writer-test.png";
  EXPECT_FALSE(writePng(path, 4, 4, std::vector<Color>(15)));
  EXPECT_FALSE(writePng(path, 0, 4, {}));
  EXPECT_FALSE(writePng("/nonexistent-folder/icon.png", 1, 1, {0xFF00FF00u}));
  EXPECT_TRUE(writePng(path, 1, 1, {0xFF00FF00u}));
}

}  // namespace
}  // namespace zarnova
