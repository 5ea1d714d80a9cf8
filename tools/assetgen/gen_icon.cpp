// zarnova-gen-icon: the desktop icon, made from the game's own sprites: two
// green squids of the first wave over the cannon and its shot, on a
// transparent square with a margin, written as a compressed PNG of the size
// asked for (a build without libpng refuses, in one line), or as a Windows
// icon holding one picture of each size asked for (needs no library).
//
//   zarnova-gen-icon OUTPUT.png SIZE
//   zarnova-gen-icon OUTPUT.ico SIZE...
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "gfx/sprites.h"
#include "png_writer.h"

namespace {

using zarnova::Color;

constexpr int SPRITE = 32;
constexpr int SQUID_TOP_ROW = 2;  // the squid's first two rows are empty
constexpr int SQUID_HEIGHT = SPRITE - SQUID_TOP_ROW;
constexpr int GAP = 2;
constexpr int SHOT_WIDTH = 3;
constexpr int SHOT_HEIGHT = 7;
// The scene at the sprites' own scale: the squids side by side, the shot
// between them and the cannon, the cannon centred at the bottom.
constexpr int SCENE_WIDTH = 2 * SPRITE + GAP;
constexpr int SHOT_TOP = SQUID_HEIGHT + GAP;
constexpr int CANNON_TOP = SHOT_TOP + SHOT_HEIGHT + GAP;
constexpr int SCENE_HEIGHT = CANNON_TOP + SPRITE;
// Each side keeps this share of the icon clear.
constexpr int MARGIN_DIVISOR = 16;
// A whole-number scale keeps every sprite pixel square and sharp; it is used
// when it fills at least this share of the room a finer scale would.
constexpr double SHARP_SCALE_FILL = 0.8;
constexpr int MIN_SIZE = 16;
constexpr int MAX_SIZE = 1024;

struct Canvas {
  int width;
  int height;
  std::vector<Color> pixels;  // 0xAARRGGBB; 0 is fully transparent
  Color& at(int x, int y) {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)];
  }
  Color at(int x, int y) const { return const_cast<Canvas&>(*this).at(x, y); }
};

Canvas blankCanvas(int width, int height) {
  return {width, height, std::vector<Color>(static_cast<std::size_t>(width * height), 0u)};
}

void stamp(Canvas& canvas, zarnova::SpriteId id, int left, int top) {
  zarnova::forEachCode(zarnova::spriteTable(id), [&](int x, int y, zarnova::ColorCode code) {
    Color color = 0;
    if (code == 0 || !zarnova::colorOfCode(code, color)) return;
    canvas.at(left + x, top + y) = color | 0xFF000000u;
  });
}

Canvas scene() {
  Canvas canvas = blankCanvas(SCENE_WIDTH, SCENE_HEIGHT);
  stamp(canvas, zarnova::SPR_ALIEN1_A, 0, -SQUID_TOP_ROW);
  stamp(canvas, zarnova::SPR_ALIEN1_A, SPRITE + GAP, -SQUID_TOP_ROW);
  stamp(canvas, zarnova::SPR_PLAYER_SHOT, (SCENE_WIDTH - SHOT_WIDTH) / 2, SHOT_TOP);
  stamp(canvas, zarnova::SPR_PLAYER_A, (SCENE_WIDTH - SPRITE) / 2, CANNON_TOP);
  return canvas;
}

// One channel of a pixel, 0..255.
double channel(Color c, int shift) {
  return static_cast<double>((c >> shift) & 0xFFu);
}

// The scene resampled to width x height by area: each icon pixel is the
// average of the scene pixels under it, weighted by how much of each it
// covers, colours weighted by their opacity. At a whole-number scale this is
// plain enlarging; at others only the sprites' edges soften.
Canvas resample(const Canvas& source, int width, int height) {
  Canvas out = blankCanvas(width, height);
  const double stepX = static_cast<double>(source.width) / width;
  const double stepY = static_cast<double>(source.height) / height;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::array<double, 4> sum{};  // alpha, then red, green, blue times alpha
      const double x0 = x * stepX, x1 = x0 + stepX, y0 = y * stepY, y1 = y0 + stepY;
      for (int sy = static_cast<int>(y0);
           sy < std::min(source.height, static_cast<int>(std::ceil(y1))); ++sy) {
        const double coverY = std::min<double>(y1, sy + 1) - std::max<double>(y0, sy);
        for (int sx = static_cast<int>(x0);
             sx < std::min(source.width, static_cast<int>(std::ceil(x1))); ++sx) {
          const double cover = coverY * (std::min<double>(x1, sx + 1) - std::max<double>(x0, sx));
          const Color c = source.pixels[static_cast<std::size_t>(sy * source.width + sx)];
          const double alpha = channel(c, 24) / 255.0 * cover;
          sum[0] += alpha;
          sum[1] += channel(c, 16) * alpha;
          sum[2] += channel(c, 8) * alpha;
          sum[3] += channel(c, 0) * alpha;
        }
      }
      const double area = stepX * stepY;
      const double alpha = sum[0] / area;
      if (alpha <= 0.0) continue;
      auto byte = [](double v) { return static_cast<Color>(std::clamp(std::lround(v), 0L, 255L)); };
      out.at(x, y) = byte(alpha * 255.0) << 24 | byte(sum[1] / sum[0]) << 16 |
                     byte(sum[2] / sum[0]) << 8 | byte(sum[3] / sum[0]);
    }
  }
  return out;
}

// The scene's scale in an icon of that size: whole when that is sharp enough.
double sceneScale(int size) {
  const int room = size - 2 * (size / MARGIN_DIVISOR);
  const double finest =
      std::min(static_cast<double>(room) / SCENE_WIDTH, static_cast<double>(room) / SCENE_HEIGHT);
  const double whole = std::floor(finest);
  return whole >= 1.0 && whole >= SHARP_SCALE_FILL * finest ? whole : finest;
}

Canvas icon(int size) {
  const double scale = sceneScale(size);
  const int width = static_cast<int>(std::lround(SCENE_WIDTH * scale));
  const int height = static_cast<int>(std::lround(SCENE_HEIGHT * scale));
  const Canvas picture = resample(scene(), width, height);
  Canvas canvas = blankCanvas(size, size);
  const int left = (size - width) / 2;
  const int top = (size - height) / 2;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      canvas.at(left + x, top + y) = picture.pixels[static_cast<std::size_t>(y * width + x)];
    }
  }
  return canvas;
}

// ---- the Windows icon ----------------------------------------------------------
// An .ico file: a directory of entries, then each picture as a device-
// independent bitmap of 32 bits a pixel (blue, green, red, opacity; rows from
// the bottom) followed by its one-bit mask (set where fully transparent),
// which every Windows since XP reads at every size. The biggest a directory
// entry can name is 256, written as 0.
constexpr int ICO_MAX_SIZE = 256;
constexpr std::uint32_t ICO_HEADER_BYTES = 6;
constexpr std::uint32_t ICO_ENTRY_BYTES = 16;
constexpr std::uint32_t DIB_HEADER_BYTES = 40;

void put16(std::vector<std::uint8_t>& out, std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  put16(out, value & 0xFFFFu);
  put16(out, value >> 16);
}

std::vector<std::uint8_t> dibOf(const Canvas& canvas) {
  const auto size = static_cast<std::uint32_t>(canvas.width);
  const std::uint32_t maskRowBytes = (size + 31) / 32 * 4;
  std::vector<std::uint8_t> out;
  put32(out, DIB_HEADER_BYTES);
  put32(out, size);
  put32(out, 2 * size);  // the colours and the mask, one above the other
  put16(out, 1);         // planes
  put16(out, 32);        // bits a pixel
  put32(out, 0);         // no compression
  put32(out, size * size * 4 + maskRowBytes * size);
  for (int i = 0; i < 4; ++i)
    put32(out, 0);  // resolution and palette: none
  for (int y = canvas.height - 1; y >= 0; --y) {
    for (int x = 0; x < canvas.width; ++x) {
      const Color c = canvas.at(x, y);
      out.push_back(static_cast<std::uint8_t>(c));
      out.push_back(static_cast<std::uint8_t>(c >> 8));
      out.push_back(static_cast<std::uint8_t>(c >> 16));
      out.push_back(static_cast<std::uint8_t>(c >> 24));
    }
  }
  for (int y = canvas.height - 1; y >= 0; --y) {
    std::vector<std::uint8_t> row(maskRowBytes, 0);
    for (int x = 0; x < canvas.width; ++x) {
      if ((canvas.at(x, y) >> 24) == 0) row[static_cast<std::size_t>(x / 8)] |= 0x80 >> (x % 8);
    }
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

std::vector<std::uint8_t> icoOf(const std::vector<int>& sizes) {
  std::vector<std::vector<std::uint8_t>> pictures;
  for (const int size : sizes)
    pictures.push_back(dibOf(icon(size)));
  std::vector<std::uint8_t> out;
  put16(out, 0);  // reserved
  put16(out, 1);  // an icon, not a cursor
  put16(out, static_cast<std::uint32_t>(sizes.size()));
  auto offset = static_cast<std::uint32_t>(ICO_HEADER_BYTES + ICO_ENTRY_BYTES * sizes.size());
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    const auto side = static_cast<std::uint8_t>(sizes[i] == ICO_MAX_SIZE ? 0 : sizes[i]);
    out.push_back(side);
    out.push_back(side);
    out.push_back(0);  // no palette
    out.push_back(0);  // reserved
    put16(out, 1);     // planes
    put16(out, 32);    // bits a pixel
    put32(out, static_cast<std::uint32_t>(pictures[i].size()));
    put32(out, offset);
    offset += static_cast<std::uint32_t>(pictures[i].size());
  }
  for (const auto& picture : pictures)
    out.insert(out.end(), picture.begin(), picture.end());
  return out;
}

bool endsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// SIZE from the command line, or 0 when it is out of range.
int sizeArgument(const char* text, int largest) {
  const int size = std::atoi(text);
  if (size < MIN_SIZE || size > largest) {
    std::cerr << "zarnova-gen-icon: SIZE must be " << MIN_SIZE << " to " << largest << "\n";
    return 0;
  }
  return size;
}

int writeIco(const std::string& path, int count, char** sizeTexts) {
  std::vector<int> sizes;
  for (int i = 0; i < count; ++i) {
    const int size = sizeArgument(sizeTexts[i], ICO_MAX_SIZE);
    if (size == 0) return 2;
    sizes.push_back(size);
  }
  const std::vector<std::uint8_t> bytes = icoOf(sizes);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  file.close();
  if (!file) {
    std::cerr << "zarnova-gen-icon: cannot write " << path << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && endsWith(argv[1], ".ico")) return writeIco(argv[1], argc - 2, argv + 2);
  if (argc != 3) {
    std::cerr << "usage: zarnova-gen-icon OUTPUT.png SIZE | OUTPUT.ico SIZE...\n";
    return 2;
  }
  const int size = sizeArgument(argv[2], MAX_SIZE);
  if (size == 0) return 2;
  const Canvas canvas = icon(size);
  const std::string failure = zarnova::writePng(argv[1], canvas.width, canvas.height, canvas.pixels,
                                                zarnova::PngAlpha::KEEP);
  if (!failure.empty()) {
    std::cerr << "zarnova-gen-icon: cannot write " << argv[1] << ": " << failure << "\n";
    return 1;
  }
  return 0;
}
