// The PNG writer, read back through libpng's reader: the pixels come back
// exactly, with their opacity or without; the file is deflated to a small
// part of its raw size; names that ask for a PNG; and what cannot be written
// is refused with its reason and leaves no file.
#include "png_writer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "png_reading.h"

namespace zarnova {
namespace {

namespace fs = std::filesystem;

TEST(PngWriter, NamesAskingForAPng) {
  const struct {
    const char* path;
    bool png;
  } cases[] = {
      {"shot.png", true},      {"SHOT.PNG", true}, {"dir.png/x.Png", true}, {"shot.bmp", false},
      {"shot.png.bmp", false}, {"png", false},     {"shot.pn", false},      {"", false}};
  for (const auto& c : cases)
    EXPECT_EQ(namesPng(c.path), c.png) << c.path;
}

#ifdef ZARNOVA_HAVE_PNG

std::vector<Color> pattern(int width, int height) {
  std::vector<Color> pixels;
  for (int i = 0; i < width * height; ++i) {
    // Every channel varies, alpha included, and no two neighbours are alike.
    pixels.push_back(static_cast<Color>(i * 2654435761u) ^ static_cast<Color>(i));
  }
  return pixels;
}

// What an icon looks like: a transparent square with a few solid shapes.
std::vector<Color> iconLike(int size) {
  std::vector<Color> pixels(static_cast<std::size_t>(size * size), 0u);
  for (int y = size / 8; y < size / 2; ++y) {
    for (int x = size / 8; x < size - size / 8; ++x) {
      pixels[static_cast<std::size_t>(y * size + x)] = (x / 8 + y / 8) % 2 ? 0xFF00FF00u : 0u;
    }
  }
  for (int y = size * 3 / 4; y < size - size / 8; ++y) {
    for (int x = size * 3 / 8; x < size * 5 / 8; ++x) {
      pixels[static_cast<std::size_t>(y * size + x)] = 0xFF00C0FFu;
    }
  }
  return pixels;
}

// Up to 256 colours the file has a palette, beyond that every pixel's
// channels: both kinds, and the edge between them.
TEST(PngWriter, PixelsReadBackExactly) {
  const struct {
    const char* name;
    int width;
    int height;
    std::vector<Color> pixels;
    PngAlpha alpha;
  } cases[] = {{"one pixel", 1, 1, pattern(1, 1), PngAlpha::KEEP},
               {"21 colours", 3, 7, pattern(3, 7), PngAlpha::KEEP},
               {"256 colours", 16, 16, pattern(16, 16), PngAlpha::KEEP},
               {"257 colours", 257, 1, pattern(257, 1), PngAlpha::KEEP},
               {"an icon", 48, 48, iconLike(48), PngAlpha::KEEP},
               {"all colours", 256, 256, pattern(256, 256), PngAlpha::KEEP},
               {"opaque, 10 colours", 5, 2, pattern(5, 2), PngAlpha::DROP},
               {"an opaque icon", 48, 48, iconLike(48), PngAlpha::DROP},
               {"a screen", SCREEN_WIDTH, SCREEN_HEIGHT, pattern(SCREEN_WIDTH, SCREEN_HEIGHT),
                PngAlpha::DROP}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const PngBytes png = encodePng(c.width, c.height, c.pixels, c.alpha);
    ASSERT_EQ(png.error, "");
    const auto read = readPng(png.bytes);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->width, static_cast<std::uint32_t>(c.width));
    EXPECT_EQ(read->height, static_cast<std::uint32_t>(c.height));
    EXPECT_EQ(read->hasAlpha, c.alpha == PngAlpha::KEEP);
    // Without alpha the top byte is not written: every pixel reads opaque.
    std::vector<Color> expected = c.pixels;
    if (c.alpha == PngAlpha::DROP) {
      for (Color& pixel : expected)
        pixel |= 0xFF000000u;
    }
    EXPECT_EQ(read->pixels, expected);
  }
}

TEST(PngWriter, DeflatesPicturesToASmallPartOfTheirRawSize) {
  for (const int size : {48, 256}) {
    const PngBytes png = encodePng(size, size, iconLike(size), PngAlpha::KEEP);
    ASSERT_EQ(png.error, "");
    EXPECT_LT(png.bytes.size() * 20, static_cast<std::size_t>(size * size * 4))
        << size << ": " << png.bytes.size() << " bytes";
  }
  const PngBytes screen =
      encodePng(SCREEN_WIDTH, SCREEN_HEIGHT, std::vector<Color>(SCREEN_WIDTH * SCREEN_HEIGHT, 0u),
                PngAlpha::DROP);
  EXPECT_LT(screen.bytes.size() * 100, static_cast<std::size_t>(SCREEN_WIDTH * SCREEN_HEIGHT * 3));
}

TEST(PngWriter, WritesTheFileOrSaysWhyNot) {
  const fs::path folder = fs::temp_directory_path() / "zarnova-png-writer-test";
  fs::remove_all(folder);
  fs::create_directories(folder);
  const std::vector<Color> pixels = iconLike(16);
  const fs::path icon = folder / "icon.png";
  ASSERT_EQ(writePng(icon.string(), 16, 16, pixels, PngAlpha::KEEP), "");
  EXPECT_EQ(readFileBytes(icon), encodePng(16, 16, pixels, PngAlpha::KEEP).bytes);

  const struct {
    const char* name;
    int width;
    int height;
    std::size_t pixelCount;
  } refused[] = {{"short.png", 4, 4, 15}, {"long.png", 4, 4, 17}, {"empty.png", 0, 4, 0}};
  for (const auto& c : refused) {
    const fs::path path = folder / c.name;
    const std::string why = writePng(path.string(), c.width, c.height,
                                     std::vector<Color>(c.pixelCount), PngAlpha::KEEP);
    EXPECT_NE(why.find("the picture is not"), std::string::npos) << c.name << ": " << why;
    EXPECT_FALSE(fs::exists(path)) << c.name;
  }
  EXPECT_EQ(
      writePng((folder / "no-such-folder" / "icon.png").string(), 16, 16, pixels, PngAlpha::KEEP),
      "No such file or directory");
  if (fs::exists("/dev/full")) {
    EXPECT_EQ(writePng("/dev/full", 16, 16, pixels, PngAlpha::KEEP), "No space left on device");
  }
  fs::remove_all(folder);
}

#else

TEST(PngWriter, ABuildWithoutLibpngRefusesEveryPngAndWritesNothing) {
  const fs::path path = fs::temp_directory_path() / "zarnova-png-writer-test.png";
  fs::remove(path);
  EXPECT_FALSE(canWritePng());
  EXPECT_EQ(writePng(path.string(), 1, 1, {0xFF00FF00u}, PngAlpha::KEEP), NO_PNG_SUPPORT);
  EXPECT_EQ(writeScreenPng(path.string(), std::vector<Color>(SCREEN_WIDTH * SCREEN_HEIGHT)),
            NO_PNG_SUPPORT);
  EXPECT_FALSE(fs::exists(path));
}

#endif

}  // namespace
}  // namespace zarnova
