// Loading bitmaps into images: the bmpsuite corpus decodes to the right
// pictures, broken files are refused without harm to the image, and a header
// that claims more than the image holds never reaches SDL's decoder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "platform/sdl/sdl_bitmap.h"

namespace zarnova {
namespace {

namespace fs = std::filesystem;

using Bytes = std::vector<unsigned char>;

const fs::path CORPUS = fs::path(ZARNOVA_SOURCE_DIR) / "tests" / "fixtures" / "bmpsuite";

// Every corpus picture fits: the largest is 127 x 64.
constexpr int ROOMY = 200;
// The boss image the game loads its one bitmap into.
constexpr int BOSS_WIDTH = 205;
constexpr int BOSS_HEIGHT = 160;
constexpr Color OPAQUE = 0xFF000000;

// An image whose every pixel differs, so that any partial write shows.
Image patternedImage(int width, int height) {
  Image image;
  image.width = width;
  image.height = height;
  image.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (std::size_t i = 0; i < image.pixels.size(); ++i) {
    image.pixels[i] = 0x5A000000u ^ static_cast<Color>(i * 2654435761u);
  }
  return image;
}

bool sameImage(const Image& a, const Image& b) {
  return a.width == b.width && a.height == b.height && a.pixels == b.pixels;
}

Bytes readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int countLines(const std::string& text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// What one load did: its result and what it printed on standard error.
struct Outcome {
  bool loaded = false;
  std::string errors;
};

Outcome loadFile(const fs::path& path, Image& image) {
  testing::internal::CaptureStderr();
  const bool loaded = loadBmpInto(path.string(), image);
  return {loaded, testing::internal::GetCapturedStderr()};
}

Outcome loadBytes(const Bytes& bytes, const std::string& name, Image& image) {
  testing::internal::CaptureStderr();
  const bool loaded = loadBmpFromMemory(bytes.data(), bytes.size(), name, image);
  return {loaded, testing::internal::GetCapturedStderr()};
}

// A refusal leaves the image as it was and says so in exactly one line.
void expectRefused(const Outcome& outcome, const std::string& name, const Image& before,
                   const Image& after) {
  EXPECT_FALSE(outcome.loaded);
  EXPECT_TRUE(sameImage(before, after)) << "a refused bitmap changed the image";
  EXPECT_EQ(countLines(outcome.errors), 1) << outcome.errors;
  EXPECT_EQ(outcome.errors.rfind("zarnova: cannot load " + name + ": ", 0), 0u) << outcome.errors;
}

std::set<std::string> filesIn(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

class BmpSuiteTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!fs::is_directory(CORPUS / "g")) {
      FAIL() << "the bmpsuite corpus is not at " << CORPUS.string();
    }
  }

  static Image loadGood(const std::string& file) {
    Image image = patternedImage(ROOMY, ROOMY);
    const Outcome outcome = loadFile(CORPUS / "g" / file, image);
    EXPECT_TRUE(outcome.loaded) << file << ": " << outcome.errors;
    return image;
  }
};

struct GoodCase {
  const char* file;
  int width;
  int height;
  // False where SDL 2.26's decoder has no pixel format for the file's bit
  // fields: such a file may be refused, but must not load wrong.
  bool sdlDecodes = true;
};

// Every file of g/, with the size the suite's README and header give it.
const GoodCase GOOD_CASES[] = {
    {"pal1.bmp", 127, 64},          {"pal1bg.bmp", 127, 64},         {"pal1wb.bmp", 127, 64},
    {"pal4.bmp", 127, 64},          {"pal4gs.bmp", 127, 64},         {"pal4rle.bmp", 127, 64},
    {"pal8-0.bmp", 127, 64},        {"pal8.bmp", 127, 64},           {"pal8gs.bmp", 127, 64},
    {"pal8nonsquare.bmp", 127, 32}, {"pal8os2.bmp", 127, 64},        {"pal8rle.bmp", 127, 64},
    {"pal8topdown.bmp", 127, 64},   {"pal8v4.bmp", 127, 64},         {"pal8v5.bmp", 127, 64},
    {"pal8w124.bmp", 124, 61},      {"pal8w125.bmp", 125, 62},       {"pal8w126.bmp", 126, 63},
    {"rgb16-565.bmp", 127, 64},     {"rgb16-565pal.bmp", 127, 64},   {"rgb16.bmp", 127, 64},
    {"rgb16bfdef.bmp", 127, 64},    {"rgb24.bmp", 127, 64},          {"rgb24pal.bmp", 127, 64},
    {"rgb32.bmp", 127, 64},         {"rgb32bf.bmp", 127, 64, false}, {"rgb32bfdef.bmp", 127, 64},
};

TEST_F(BmpSuiteTest, EveryGoodFileLoadsOpaqueWithItsOwnSize) {
  std::set<std::string> listed;
  for (const GoodCase& c : GOOD_CASES)
    listed.insert(c.file);
  EXPECT_EQ(filesIn(CORPUS / "g"), listed) << "the table must name every file of g/";

  const Image reference = loadGood("rgb24.bmp");
  for (const GoodCase& c : GOOD_CASES) {
    SCOPED_TRACE(c.file);
    const Image before = patternedImage(ROOMY, ROOMY);
    Image image = before;
    const Outcome outcome = loadFile(CORPUS / "g" / c.file, image);
    if (!c.sdlDecodes && !outcome.loaded) {
      expectRefused(outcome, (CORPUS / "g" / c.file).string(), before, image);
      continue;
    }
    ASSERT_TRUE(outcome.loaded) << outcome.errors;
    EXPECT_EQ(outcome.errors, "");
    EXPECT_EQ(image.width, c.width);
    EXPECT_EQ(image.height, c.height);
    ASSERT_EQ(image.pixels.size(), static_cast<std::size_t>(c.width * c.height));
    EXPECT_TRUE(std::all_of(image.pixels.begin(), image.pixels.end(), [](Color p) {
      return (p & OPAQUE) == OPAQUE;
    })) << "a bitmap without alpha must come out opaque";
    if (!c.sdlDecodes) {
      EXPECT_TRUE(sameImage(image, reference)) << "decoded, but wrong";
    }
  }
}

struct PixelCase {
  const char* file;
  int x;
  int y;
  Color rgb;
  // 16-bit files widen 5 and 6-bit channels; decoders may round either way.
  int tolerance = 0;
};

// Colours read with ImageMagick (`convert FILE -format '%[hex:u.p{X,Y}]' info:`)
// and checked by eye on the enlarged pictures: the red, green, blue and grey
// bands, the black outline and white face of the letters "BMP", corners.
const PixelCase PIXEL_CASES[] = {
    {"rgb24.bmp", 0, 0, 0xFF0000},
    {"rgb24.bmp", 126, 0, 0x9F9FBD},
    {"rgb24.bmp", 0, 63, 0x000000},
    {"rgb24.bmp", 126, 63, 0x60607E},
    {"rgb24.bmp", 70, 10, 0x3131D7},
    {"rgb24.bmp", 16, 20, 0xAE8484},
    {"rgb24.bmp", 20, 40, 0x5DA5A5},
    {"rgb24.bmp", 27, 21, 0xFFFFFF},
    {"rgb24.bmp", 40, 30, 0x000000},
    {"rgb32.bmp", 100, 50, 0x6D6D71},
    {"pal8.bmp", 0, 0, 0xFF0000},
    {"pal8.bmp", 126, 0, 0x99AACC},
    {"pal8.bmp", 126, 63, 0x665566},
    {"pal8.bmp", 70, 10, 0x332BFF},
    {"pal8.bmp", 100, 50, 0x668066},
    {"pal8topdown.bmp", 16, 20, 0xCCAA99},
    {"pal8topdown.bmp", 20, 40, 0x66AACC},
    {"pal8topdown.bmp", 126, 63, 0x665566},
    {"pal1.bmp", 0, 0, 0xFFFFFF},
    {"pal1.bmp", 0, 63, 0x000000},
    {"pal1.bmp", 16, 20, 0xFFFFFF},
    {"pal1.bmp", 70, 10, 0x000000},
    {"pal1bg.bmp", 0, 0, 0x40FF40},
    {"pal1bg.bmp", 0, 63, 0x4040FF},
    {"pal4rle.bmp", 0, 0, 0xFF0000},
    {"pal4rle.bmp", 126, 0, 0xFF80FF},
    {"pal4rle.bmp", 70, 10, 0x0080FF},
    {"pal4rle.bmp", 100, 50, 0x008000},
    {"pal4rle.bmp", 20, 40, 0xFFFFFF},
    {"pal8gs.bmp", 0, 0, 0x808080},
    {"pal8gs.bmp", 70, 10, 0x4F4F4F},
    {"pal8nonsquare.bmp", 40, 30, 0x660066},
    {"pal8nonsquare.bmp", 16, 20, 0x66AA99},
    {"pal8w124.bmp", 123, 60, 0x335566},
    {"rgb16-565.bmp", 126, 63, 0x63617B, 1},
    {"rgb16-565.bmp", 16, 20, 0xAD8684, 1},
    {"rgb16.bmp", 70, 10, 0x3131D6, 1},
    {"rgb16.bmp", 0, 0, 0xFF0000, 1},
};

int channelDistance(Color a, Color b) {
  int worst = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const int ca = static_cast<int>((a >> shift) & 0xFF);
    const int cb = static_cast<int>((b >> shift) & 0xFF);
    worst = std::max(worst, std::abs(ca - cb));
  }
  return worst;
}

TEST_F(BmpSuiteTest, SampledPixelsShowTheReferenceColours) {
  for (const PixelCase& c : PIXEL_CASES) {
    SCOPED_TRACE(std::string(c.file) + " at " + std::to_string(c.x) + "," + std::to_string(c.y));
    const Image image = loadGood(c.file);
    ASSERT_LT(c.x, image.width);
    ASSERT_LT(c.y, image.height);
    const Color got = image.at(c.x, c.y);
    EXPECT_EQ(got & OPAQUE, OPAQUE);
    EXPECT_LE(channelDistance(got, c.rgb), c.tolerance) << std::hex << got << " vs " << c.rgb;
  }
}

// Files that store one and the same picture in different ways: rows bottom-up
// or top-down, RLE or plain, OS/2 or V4/V5 headers, palettes or bit fields.
const std::vector<std::vector<const char*>> SAME_PICTURES = {
    {"pal8.bmp", "pal8topdown.bmp", "pal8rle.bmp", "pal8os2.bmp", "pal8v4.bmp", "pal8v5.bmp",
     "pal8-0.bmp"},
    {"pal4.bmp", "pal4rle.bmp"},
    {"pal1.bmp", "pal1wb.bmp"},
    {"rgb24.bmp", "rgb24pal.bmp", "rgb32.bmp", "rgb32bfdef.bmp"},
    {"rgb16.bmp", "rgb16bfdef.bmp"},
    {"rgb16-565.bmp", "rgb16-565pal.bmp"},
};

TEST_F(BmpSuiteTest, EveryEncodingOfAPictureDecodesAlike) {
  for (const auto& group : SAME_PICTURES) {
    const Image first = loadGood(group.front());
    for (const char* file : group) {
      SCOPED_TRACE(std::string(group.front()) + " vs " + file);
      EXPECT_TRUE(sameImage(loadGood(file), first));
    }
  }
}

std::uint32_t le32(const Bytes& bytes, std::size_t at) {
  return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
         static_cast<std::uint32_t>(bytes[at + 2]) << 16 |
         static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

// rgb24.bmp is the suite's plain picture: bottom-up rows of blue, green, red
// bytes padded to four. Read straight from its bytes, it is the reference for
// orientation, channel order and row padding.
TEST_F(BmpSuiteTest, PlainPictureMatchesItsOwnBytes) {
  const Bytes bytes = readFile(CORPUS / "g" / "rgb24.bmp");
  ASSERT_GE(bytes.size(), 54u);
  const std::size_t pixelsAt = le32(bytes, 10);
  const int width = static_cast<int>(le32(bytes, 18));
  const int height = static_cast<int>(le32(bytes, 22));
  const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
  ASSERT_GE(bytes.size(), pixelsAt + stride * static_cast<std::size_t>(height));

  const Image image = loadGood("rgb24.bmp");
  ASSERT_EQ(image.width, width);
  ASSERT_EQ(image.height, height);
  int wrong = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::size_t at = pixelsAt + static_cast<std::size_t>(height - 1 - y) * stride +
                             static_cast<std::size_t>(x) * 3;
      const Color expected = OPAQUE | static_cast<Color>(bytes[at + 2]) << 16 |
                             static_cast<Color>(bytes[at + 1]) << 8 | bytes[at];
      if (image.at(x, y) != expected) ++wrong;
    }
  }
  EXPECT_EQ(wrong, 0);
}

// b/ holds broken files and q/ doubtful ones: whatever the decoder makes of
// them, the game must survive, and the image is either loaded whole or left
// exactly as it was. Under the sanitizer build this also checks for memory
// errors and leaks.
TEST_F(BmpSuiteTest, BrokenAndDoubtfulFilesNeverHarm) {
  for (const char* folder : {"b", "q"}) {
    for (const std::string& file : filesIn(CORPUS / folder)) {
      const fs::path path = CORPUS / folder / file;
      SCOPED_TRACE(path.string());
      const Image before = patternedImage(ROOMY, ROOMY);
      Image image = before;
      const Outcome outcome = loadFile(path, image);
      if (!outcome.loaded) {
        expectRefused(outcome, path.string(), before, image);
        continue;
      }
      EXPECT_EQ(outcome.errors, "");
      EXPECT_GT(image.width, 0);
      EXPECT_LE(image.width, ROOMY);
      EXPECT_GT(image.height, 0);
      EXPECT_LE(image.height, ROOMY);
      EXPECT_EQ(image.pixels.size(), static_cast<std::size_t>(image.width * image.height));
    }
  }
}

struct RefusedCase {
  const char* file;
  // Part of the reason the error line must give; empty: any reason.
  const char* reason;
};

const RefusedCase REFUSED_CASES[] = {
    {"b/reallybig.bmp", "3000000x2000000 is larger than the image's 200x200"},
    {"b/badwidth.bmp", ""},
    {"b/badbitcount.bmp", ""},
    {"b/shortfile.bmp", ""},
    {"b/pal8badindex.bmp", ""},
};

TEST_F(BmpSuiteTest, ClearlyBrokenFilesAreRefused) {
  for (const RefusedCase& c : REFUSED_CASES) {
    const fs::path path = CORPUS / c.file;
    SCOPED_TRACE(path.string());
    const Image before = patternedImage(ROOMY, ROOMY);
    Image image = before;
    const Outcome outcome = loadFile(path, image);
    expectRefused(outcome, path.string(), before, image);
    EXPECT_NE(outcome.errors.find(c.reason), std::string::npos) << outcome.errors;
  }
}

struct FitCase {
  const char* file;
  int imageWidth;
  int imageHeight;
  bool loads;
};

// A bitmap may be exactly as large as the image, never larger in either
// direction; rows stored top-down and the OS/2 header count the same.
const FitCase FIT_CASES[] = {
    {"rgb24.bmp", 127, 64, true},       {"rgb24.bmp", 126, 64, false},
    {"rgb24.bmp", 127, 63, false},      {"rgb24.bmp", 0, 0, false},
    {"pal8topdown.bmp", 127, 64, true}, {"pal8topdown.bmp", 127, 63, false},
    {"pal8os2.bmp", 127, 64, true},     {"pal8os2.bmp", 126, 64, false},
    {"pal8rle.bmp", 127, 63, false},    {"pal8nonsquare.bmp", 127, 31, false},
};

TEST_F(BmpSuiteTest, BitmapLargerThanTheImageIsRefused) {
  for (const FitCase& c : FIT_CASES) {
    const fs::path path = CORPUS / "g" / c.file;
    SCOPED_TRACE(std::string(c.file) + " into " + std::to_string(c.imageWidth) + "x" +
                 std::to_string(c.imageHeight));
    const Image before = patternedImage(c.imageWidth, c.imageHeight);
    Image image = before;
    const Outcome outcome = loadFile(path, image);
    if (c.loads) {
      EXPECT_TRUE(outcome.loaded) << outcome.errors;
      EXPECT_TRUE(sameImage(image, loadGood(c.file)));
    } else {
      expectRefused(outcome, path.string(), before, image);
    }
  }
}

// Bitmaps made here, byte by byte: 24 bits per pixel, with either the OS/2
// header (12 bytes, 16-bit size) or the Windows one (40 bytes, 32-bit signed
// size, negative height for top-down rows).
constexpr std::uint32_t CORE_HEADER = 12;
constexpr std::uint32_t INFO_HEADER = 40;
constexpr std::size_t FILE_HEADER = 14;

void putLe16(Bytes& bytes, std::uint32_t value) {
  bytes.push_back(static_cast<unsigned char>(value & 0xFF));
  bytes.push_back(static_cast<unsigned char>((value >> 8) & 0xFF));
}

void putLe32(Bytes& bytes, std::uint32_t value) {
  putLe16(bytes, value & 0xFFFF);
  putLe16(bytes, value >> 16);
}

Color patternColor(int x, int y) {
  return OPAQUE | static_cast<Color>(x & 0xFF) << 16 | static_cast<Color>(y & 0xFF) << 8 |
         static_cast<Color>((x * 7 + y * 3) & 0xFF);
}

// The headers alone, or with every row of patternColor when withPixels.
Bytes makeBmp(std::uint32_t headerSize, std::int64_t width, std::int64_t height, bool withPixels) {
  Bytes bytes{'B', 'M'};
  putLe32(bytes, 0);  // file size, which no reader trusts
  putLe32(bytes, 0);  // reserved
  putLe32(bytes, static_cast<std::uint32_t>(FILE_HEADER + headerSize));
  putLe32(bytes, headerSize);
  if (headerSize == CORE_HEADER) {
    putLe16(bytes, static_cast<std::uint32_t>(width));
    putLe16(bytes, static_cast<std::uint32_t>(height));
    putLe16(bytes, 1);   // planes
    putLe16(bytes, 24);  // bits per pixel
  } else {
    putLe32(bytes, static_cast<std::uint32_t>(static_cast<std::int32_t>(width)));
    putLe32(bytes, static_cast<std::uint32_t>(static_cast<std::int32_t>(height)));
    putLe16(bytes, 1);
    putLe16(bytes, 24);
    for (int field = 0; field < 6; ++field)
      putLe32(bytes, 0);  // no compression, defaults
  }
  if (!withPixels) return bytes;
  const std::int64_t rows = height < 0 ? -height : height;
  const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
  for (std::int64_t row = 0; row < rows; ++row) {
    const int y = static_cast<int>(height < 0 ? row : rows - 1 - row);
    for (int x = 0; x < static_cast<int>(width); ++x) {
      const Color c = patternColor(x, y);
      bytes.insert(bytes.end(), {static_cast<unsigned char>(c & 0xFF),
                                 static_cast<unsigned char>((c >> 8) & 0xFF),
                                 static_cast<unsigned char>((c >> 16) & 0xFF)});
    }
    bytes.resize(bytes.size() + stride - static_cast<std::size_t>(width) * 3, 0);
  }
  return bytes;
}

struct MadeCase {
  const char* name;
  std::uint32_t headerSize;
  std::int64_t width;
  std::int64_t height;
};

// The boss picture as it should be: exactly the image's size, each row
// padded from 615 to 616 bytes.
const MadeCase BOSS_SIZED[] = {
    {"bottom-up", INFO_HEADER, BOSS_WIDTH, BOSS_HEIGHT},
    {"top-down", INFO_HEADER, BOSS_WIDTH, -BOSS_HEIGHT},
    {"os2", CORE_HEADER, BOSS_WIDTH, BOSS_HEIGHT},
    {"smaller", INFO_HEADER, 17, 5},
};

TEST(BitmapMadeHere, PictureThatFitsLoadsPixelForPixel) {
  for (const MadeCase& c : BOSS_SIZED) {
    SCOPED_TRACE(c.name);
    const Bytes bytes = makeBmp(c.headerSize, c.width, c.height, true);
    Image image = patternedImage(BOSS_WIDTH, BOSS_HEIGHT);
    const Outcome outcome = loadBytes(bytes, c.name, image);
    ASSERT_TRUE(outcome.loaded) << outcome.errors;
    EXPECT_EQ(outcome.errors, "");
    const int height = static_cast<int>(c.height < 0 ? -c.height : c.height);
    ASSERT_EQ(image.width, c.width);
    ASSERT_EQ(image.height, height);
    int wrong = 0;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < image.width; ++x)
        wrong += image.at(x, y) != patternColor(x, y);
    }
    EXPECT_EQ(wrong, 0);
  }
}

struct HostileCase {
  const char* name;
  std::uint32_t headerSize;
  std::int64_t width;
  std::int64_t height;
  const char* reason;
};

// Headers that would make SDL allocate far more than the boss image (16 GiB
// for the first), or nothing at all. They carry no pixels: the size check
// must refuse them before the decoder ever looks, which the reason shows.
const HostileCase HOSTILE_CASES[] = {
    {"65536 square", INFO_HEADER, 65536, 65536, "65536x65536 is larger than the image's 205x160"},
    {"os2 65535 square", CORE_HEADER, 65535, 65535, "65535x65535 is larger"},
    {"most negative height", INFO_HEADER, BOSS_WIDTH, std::numeric_limits<std::int32_t>::min(),
     "205x2147483648 is larger"},
    {"most negative width", INFO_HEADER, std::numeric_limits<std::int32_t>::min(), 1,
     "2147483648x1 is larger"},
    {"one column too wide", INFO_HEADER, BOSS_WIDTH + 1, BOSS_HEIGHT, "206x160 is larger"},
    {"one row too high", INFO_HEADER, BOSS_WIDTH, BOSS_HEIGHT + 1, "205x161 is larger"},
    {"one row too high, top-down", INFO_HEADER, BOSS_WIDTH, -BOSS_HEIGHT - 1, "205x161 is larger"},
    {"os2 one column too wide", CORE_HEADER, BOSS_WIDTH + 1, 1, "206x1 is larger"},
    {"no columns", INFO_HEADER, 0, BOSS_HEIGHT, "has no pixels"},
    {"no rows", INFO_HEADER, BOSS_WIDTH, 0, "has no pixels"},
    {"os2 no rows", CORE_HEADER, 1, 0, "has no pixels"},
};

TEST(BitmapMadeHere, HeaderClaimingTooMuchIsRefusedBeforeDecoding) {
  for (const HostileCase& c : HOSTILE_CASES) {
    SCOPED_TRACE(c.name);
    const Bytes bytes = makeBmp(c.headerSize, c.width, c.height, false);
    const Image before = patternedImage(BOSS_WIDTH, BOSS_HEIGHT);
    Image image = before;
    const Outcome outcome = loadBytes(bytes, c.name, image);
    expectRefused(outcome, c.name, before, image);
    EXPECT_NE(outcome.errors.find(c.reason), std::string::npos) << outcome.errors;
  }
}

// A temporary file that is gone again after the test.
class TempFile {
 public:
  explicit TempFile(const std::string& stem)
      : path_(fs::temp_directory_path() / (stem + "-" + std::to_string(::getpid()) + ".bmp")) {}
  ~TempFile() {
    std::error_code ignored;
    fs::remove(path_, ignored);
  }
  void write(const Bytes& bytes) const {
    std::ofstream(path_, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

struct UnreadableCase {
  const char* name;
  bool exists;
  Bytes contents;
  const char* reason;
};

const UnreadableCase UNREADABLE_CASES[] = {
    {"missing", false, {}, "No such file or directory"},
    {"empty", true, {}, "too short"},
    {"text",
     true,
     {'h', 'e', 'l', 'l', 'o', ',', ' ', 'w', 'o', 'r', 'l', 'd', '!', '\n', 'x', 'y', 'z', 'z',
      'y'},
     "not a bitmap"},
    {"signature only", true, {'B', 'M', 0, 0}, "too short"},
};

TEST(BitmapFiles, UnreadableFileLeavesTheImageAndSaysWhyOnce) {
  for (const UnreadableCase& c : UNREADABLE_CASES) {
    SCOPED_TRACE(c.name);
    const TempFile file(std::string("zarnova-bitmap-") + c.name);
    if (c.exists) file.write(c.contents);
    const Image before = patternedImage(BOSS_WIDTH, BOSS_HEIGHT);
    Image image = before;
    const Outcome outcome = loadFile(file.path(), image);
    expectRefused(outcome, file.path().string(), before, image);
    EXPECT_NE(outcome.errors.find(c.reason), std::string::npos) << outcome.errors;
  }
}

TEST(BitmapFiles, FileLoadsLikeTheSameBytesInMemory) {
  const Bytes bytes = makeBmp(INFO_HEADER, BOSS_WIDTH, -BOSS_HEIGHT, true);
  const TempFile file("zarnova-bitmap-boss");
  file.write(bytes);
  Image fromFile = patternedImage(BOSS_WIDTH, BOSS_HEIGHT);
  Image fromMemory = fromFile;
  EXPECT_TRUE(loadFile(file.path(), fromFile).loaded);
  EXPECT_TRUE(loadBytes(bytes, "boss", fromMemory).loaded);
  EXPECT_TRUE(sameImage(fromFile, fromMemory));
  EXPECT_EQ(fromFile.at(204, 159), patternColor(204, 159));
}

}  // namespace
}  // namespace zarnova
