// The bitmap decoder without SDL gives, for every file that it and SDL's
// decoder both take, exactly SDL's pixels; the files only one of them takes
// are named here, so that a change in either library shows. The headless
// loader built on it loads the boss picture the game ships, and refuses as
// the desktop's loader does.
#include "files/bmp_decoder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "platform/headless/headless_bitmap.h"
#include "platform/sdl/sdl_bitmap.h"

namespace zarnova {
namespace {

namespace fs = std::filesystem;

const fs::path SOURCE = ZARNOVA_SOURCE_DIR;
const fs::path CORPUS = SOURCE / "tests" / "fixtures" / "bmpsuite";
const fs::path BOSS_FILE = SOURCE / "assets" / "foell.bmp";
constexpr int ROOMY = 300;
constexpr int BOSS_WIDTH = 205;
constexpr int BOSS_HEIGHT = 160;

std::vector<unsigned char> readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// SDL's decoder, quiet: its refusals print a line each.
bool decodeWithSdl(const std::vector<unsigned char>& bytes, Image& image) {
  image.width = ROOMY;
  image.height = ROOMY;
  testing::internal::CaptureStderr();
  const bool loaded = loadBmpFromMemory(bytes.data(), bytes.size(), "x", image);
  testing::internal::GetCapturedStderr();
  return loaded;
}

// Files SDL 2.26 takes and the decoder without SDL refuses: RLE (stb_image
// has none), 16-bit pixels and short OS/2 palettes (refused on purpose, as
// SDL decodes them to other colours), palettes at an offset stb_image finds
// wrong, and headers stb_image does not know.
const std::set<std::string> ONLY_SDL_TAKES = {
    "b/badheadersize.bmp", "b/badplanes.bmp",       "b/badrle.bmp",
    "b/badrle4.bmp",       "b/badrle4bis.bmp",      "b/badrle4ter.bmp",
    "b/badrlebis.bmp",     "b/badrleter.bmp",       "b/rletopdown.bmp",
    "g/pal4rle.bmp",       "g/pal8rle.bmp",         "g/rgb16-565.bmp",
    "g/rgb16-565pal.bmp",  "g/rgb16.bmp",           "g/rgb16bfdef.bmp",
    "g/rgb24pal.bmp",      "q/pal1huffmsb.bmp",     "q/pal2.bmp",
    "q/pal2color.bmp",     "q/pal4rlecut.bmp",      "q/pal4rletrns.bmp",
    "q/pal8offs.bmp",      "q/pal8os2sp.bmp",       "q/pal8os2v2-sz.bmp",
    "q/pal8os2v2.bmp",     "q/pal8oversizepal.bmp", "q/pal8rlecut.bmp",
    "q/pal8rletrns.bmp",   "q/rgb16faketrns.bmp",   "q/rgb24largepal.bmp",
    "q/rgba16-4444.bmp",   "q/rgba16-5551.bmp",     "q/rgba32-1010102.bmp",
    "q/rgba32abf.bmp",
};
// Files only the decoder without SDL takes: bit fields SDL has no pixel
// format for, a palette index past the palette, and a file cut short (its
// missing rows come out black).
const std::set<std::string> ONLY_STB_TAKES = {
    "b/pal8badindex.bmp",
    "b/shortfile.bmp",
    "g/rgb32bf.bmp",
    "q/rgba32-2.bmp",
};

TEST(BmpDecoder, GivesSdlsPixelsWhereBothTakeTheFile) {
  std::set<std::string> onlySdl;
  std::set<std::string> onlyStb;
  int bothTake = 0;
  std::vector<fs::path> files = {BOSS_FILE};
  for (const char* folder : {"g", "q", "b"}) {
    for (const auto& entry : fs::directory_iterator(CORPUS / folder))
      files.push_back(entry.path());
  }
  for (const fs::path& file : files) {
    const std::vector<unsigned char> bytes = readFile(file);
    const std::string name =
        file.parent_path().filename().string() + "/" + file.filename().string();
    DecodedBitmap decoded;
    const std::string why = decodeBmp(bytes, ROOMY, ROOMY, decoded);
    Image sdl;
    const bool sdlTakes = decodeWithSdl(bytes, sdl);
    EXPECT_EQ(why.find('\n'), std::string::npos) << name << ": " << why;
    if (why.empty() && sdlTakes) {
      ++bothTake;
      EXPECT_EQ(decoded.width, sdl.width) << name;
      EXPECT_EQ(decoded.height, sdl.height) << name;
      EXPECT_TRUE(decoded.pixels == sdl.pixels) << name << ": the pixels differ";
    } else if (sdlTakes) {
      onlySdl.insert(name);
    } else if (why.empty()) {
      onlyStb.insert(name);
    }
  }
  EXPECT_EQ(onlySdl, ONLY_SDL_TAKES);
  EXPECT_EQ(onlyStb, ONLY_STB_TAKES);
  // The boss picture and 34 files of the corpus: all of it was read.
  EXPECT_EQ(bothTake, 35);
}

TEST(BmpDecoder, RefusesFromTheHeaderWhatIsLargerThanAllowed) {
  struct Case {
    const char* file;
    int maxWidth;
    int maxHeight;
    const char* why;
  };
  const Case cases[] = {
      {"b/reallybig.bmp", ROOMY, ROOMY,
       "bitmap of 3000000x2000000 is larger than the image's 300x300"},
      {"g/rgb24.bmp", 126, 64, "bitmap of 127x64 is larger than the image's 126x64"},
      {"g/rgb24.bmp", 127, 63, "bitmap of 127x64 is larger than the image's 127x63"},
  };
  for (const Case& c : cases) {
    DecodedBitmap decoded;
    decoded.width = 7;
    EXPECT_EQ(decodeBmp(readFile(CORPUS / c.file), c.maxWidth, c.maxHeight, decoded), c.why)
        << c.file;
    EXPECT_EQ(decoded.width, 7) << c.file << ": a refusal changed what it was given";
    EXPECT_TRUE(decoded.pixels.empty());
  }
  DecodedBitmap exact;
  EXPECT_EQ(decodeBmp(readFile(CORPUS / "g/rgb24.bmp"), 127, 64, exact), "");
  EXPECT_EQ(exact.pixels.size(), 127u * 64u);
}

TEST(BmpDecoder, RefusesWhatIsNoBitmap) {
  const std::vector<unsigned char> empty;
  const std::vector<unsigned char> text = {'h', 'e', 'l', 'l', 'o'};
  std::vector<unsigned char> cut = readFile(CORPUS / "g/rgb24.bmp");
  cut.resize(40);  // the headers, no pixels
  for (const auto& bytes : {empty, text, cut}) {
    DecodedBitmap decoded;
    const std::string why = decodeBmp(bytes, ROOMY, ROOMY, decoded);
    EXPECT_FALSE(why.empty());
    EXPECT_EQ(why.find('\n'), std::string::npos) << why;
    EXPECT_EQ(decoded.width, 0);
  }
}

// What loading a file into an image printed and did.
struct Load {
  bool loaded = false;
  std::string errors;
};

Load loadHeadless(const std::string& path, Image& image) {
  testing::internal::CaptureStderr();
  const bool loaded = headless::loadBmpInto(path, image);
  return {loaded, testing::internal::GetCapturedStderr()};
}

Image bossSizedImage() {
  Image image;
  image.width = BOSS_WIDTH;
  image.height = BOSS_HEIGHT;
  image.pixels.assign(static_cast<std::size_t>(BOSS_WIDTH) * BOSS_HEIGHT, 0x12345678);
  return image;
}

TEST(HeadlessBitmap, LoadsTheBossPictureAsTheWindowDoes) {
  Image headless = bossSizedImage();
  const Load load = loadHeadless(BOSS_FILE.string(), headless);
  ASSERT_TRUE(load.loaded) << load.errors;
  EXPECT_EQ(load.errors, "");
  Image sdl = bossSizedImage();
  ASSERT_TRUE(loadBmpInto(BOSS_FILE.string(), sdl));
  EXPECT_EQ(headless.width, sdl.width);
  EXPECT_EQ(headless.height, sdl.height);
  EXPECT_TRUE(headless.pixels == sdl.pixels);
}

TEST(HeadlessBitmap, RefusesInOneLineAndLeavesTheImageAsItWas) {
  const std::string missing = (fs::temp_directory_path() / "zarnova-no-such.bmp").string();
  struct Case {
    std::string path;
    std::string why;
  };
  const Case cases[] = {
      {missing, "zarnova: cannot load " + missing + ": "},
      {CORPUS.string(), "zarnova: cannot load " + CORPUS.string() + ": "},
      {(CORPUS / "b/reallybig.bmp").string(), "is larger than the image's 205x160\n"},
      {(CORPUS / "g/pal8rle.bmp").string(), "(BMP RLE)\n"},
  };
  for (const Case& c : cases) {
    Image image = bossSizedImage();
    const Image before = image;
    const Load load = loadHeadless(c.path, image);
    EXPECT_FALSE(load.loaded) << c.path;
    EXPECT_NE(load.errors.find(c.why), std::string::npos) << load.errors;
    EXPECT_EQ(load.errors.rfind("zarnova: cannot load " + c.path + ": ", 0), 0u) << load.errors;
    EXPECT_EQ(std::count(load.errors.begin(), load.errors.end(), '\n'), 1) << load.errors;
    EXPECT_TRUE(image.pixels == before.pixels && image.width == before.width);
  }
}

}  // namespace
}  // namespace zarnova
