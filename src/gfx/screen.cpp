// Drawing into the framebuffer: pixels, sprites with a transparent key, text,
// and the copies between the screen and off-screen images.
#include "gfx/screen.h"

#include <algorithm>
#include <bit>

#include "gfx/font.h"

namespace zarnova {
namespace {

// Far enough off the screen that every clip test rejects it, and safe to
// convert for coordinates that are huge or not numbers at all.
constexpr int OFF_SCREEN = -1000000;
// Both ends fit an int with room to spare, so the casts in toPixel stay defined and sums such as
// SCREEN_WIDTH - left cannot overflow.
constexpr float COORDINATE_LIMIT = 1.0e9f;
// Runs up to this long are drawn as loose pixels.
constexpr std::int32_t LOOSE_RUN = 3;
// Runs up to this long are copied pixel by pixel; longer ones in one block.
constexpr std::int32_t SHORT_RUN = 8;

bool onScreen(int x, int y) {
  return x >= 0 && x < SCREEN_WIDTH && y >= 0 && y < SCREEN_HEIGHT;
}

// Holds only for a position that passed onScreen or was clipped: a negative result would turn into
// a huge unsigned offset.
std::size_t offsetOf(int x, int y) {
  return static_cast<std::size_t>(y * SCREEN_WIDTH + x);
}

// The mask drops the alpha byte, so 0x00FF00FF counts as transparent just as 0xFFFF00FF does.
bool isTransparent(Color c) {
  return (c & 0x00FFFFFFu) == (TRANSPARENT_KEY & 0x00FFFFFFu);
}

}  // namespace

int toPixel(float v) {
  // Written as a negated range test because every comparison with NaN is false: NaN lands here too
  // instead of reaching a cast that is undefined for it.
  if (!(v > -COORDINATE_LIMIT && v < COORDINATE_LIMIT)) return OFF_SCREEN;
  if (v > 0.0f) return static_cast<int>(v);
  // Towards zero after shifting by a half: -0.4 gives 0, -0.5 gives -1.
  return static_cast<int>(static_cast<double>(v) - 0.5);
}

void setColor(Screen& screen, Color color) {
  screen.color = color;
}

void plot(Screen& screen, float x, float y) {
  plot(screen, x, y, screen.color);
}

void plot(Screen& screen, float x, float y, Color color) {
  const int px = toPixel(x);
  const int py = toPixel(y);
  // Without the test, x = 640 would not fail but colour the first pixel of the next row.
  if (onScreen(px, py)) screen.pixels[offsetOf(px, py)] = color;
}

void putSprite(Screen& screen, float x, float y, const Image& image) {
  if (image.empty()) return;
  const int left = toPixel(x);
  const int top = toPixel(y);
  // The visible part in the image's own rows and columns. An image 20 wide at left = -5 keeps
  // columns 5 to 19; at left = 630 it keeps 0 to 9, since lastColumn is exclusive.
  const int firstRow = std::max(0, -top);
  const int lastRow = std::min(image.height, SCREEN_HEIGHT - top);
  const int firstColumn = std::max(0, -left);
  const int lastColumn = std::min(image.width, SCREEN_WIDTH - left);
  if (firstRow >= lastRow || firstColumn >= lastColumn) return;
  if (image.prepared && firstRow == 0 && lastRow == image.height && firstColumn == 0 &&
      lastColumn == image.width) {
    // Wholly on the screen, the common case: no clipping per run.
    Color* corner = screen.pixels.data() + offsetOf(left, top);
    // Loose pixels and long runs never share a pixel, so the order of the two loops does not
    // matter. Their offsets already count in screen rows, which is why the corner is all they
    // need.
    for (const SpritePixel& pixel : image.loosePixels)
      corner[pixel.screenOffset] = pixel.color;
    for (const SpriteRun& run : image.longRuns) {
      Color* target = corner + run.screenOffset;
      if (run.uniform) {
        std::fill_n(target, run.length, run.fill);
        continue;
      }
      const Color* source = image.pixels.data() + run.imageOffset;
      if (run.length > SHORT_RUN) {
        std::copy(source, source + run.length, target);
      } else {
        for (std::int32_t i = 0; i < run.length; ++i)
          target[i] = source[i];
      }
    }
    return;
  }
  // Partly visible: opaqueRuns is used because it holds the runs of every length with their row
  // and column, which a loose pixel no longer has.
  if (image.prepared) {
    for (const SpriteRun& run : image.opaqueRuns) {
      if (run.row < firstRow || run.row >= lastRow) continue;
      // A run of 10 from column 3, with firstColumn 5, is copied from 5 up to but not including
      // 13.
      const int from = std::max(run.first, firstColumn);
      const int to = std::min(run.first + run.length, lastColumn);
      if (from >= to) continue;
      const Color* source = image.pixels.data() + run.row * image.width;
      std::copy(source + from, source + to,
                screen.pixels.data() + offsetOf(left + from, top + run.row));
    }
    return;
  }
  // Not prepared, so the run lists may be missing or out of date: each visible pixel is tested for
  // the key instead.
  for (int row = firstRow; row < lastRow; ++row) {
    const Color* source = &image.pixels[static_cast<std::size_t>(row * image.width)];
    Color* target = &screen.pixels[offsetOf(left, top + row)];
    for (int column = firstColumn; column < lastColumn; ++column) {
      if (!isTransparent(source[column])) target[column] = source[column];
    }
  }
}

void fillRun(Screen& screen, int x, int y, int length, Color color) {
  if (y < 0 || y >= SCREEN_HEIGHT) return;
  const long long from = std::max(x, 0);
  // Added as long long, since x + length could overflow an int; a negative length counts as 0.
  // With x = 630 and length = 20 the run ends at 640, ten pixels long.
  const long long to = std::min(static_cast<long long>(x) + std::max(length, 0),
                                static_cast<long long>(SCREEN_WIDTH));
  if (from >= to) return;
  Color* row = screen.pixels.data() + offsetOf(0, y);
  std::fill(row + from, row + to, color);
}

void drawText(Screen& screen, float x, float y, std::string_view text) {
  const int top = toPixel(y);
  // Converted once, then advanced by whole cells, so the spacing stays at 8 pixels whatever the
  // fraction of x. Nothing wraps at the right edge.
  int left = toPixel(x);
  for (char c : text) {
    const Glyph& glyph = glyphFor(c);
    if (left >= 0 && left <= SCREEN_WIDTH - FONT_CELL && top >= 0 &&
        top <= SCREEN_HEIGHT - FONT_CELL) {
      // Wholly on the screen, the common case: only the strokes' bits are
      // visited, with no clipping.
      Color* corner = screen.pixels.data() + offsetOf(left, top);
      for (int row = 0; row < FONT_CELL; ++row) {
        unsigned bits = glyph[static_cast<std::size_t>(row)];
        Color* target = corner + row * SCREEN_WIDTH;
        while (bits != 0) {
          // The cast to 8 bits makes the count start at bit 7, the leftmost pixel. Bits 0x28 give
          // column 2, then, with that bit cleared, 0x08 gives column 4, and the loop ends at 0.
          const int column = std::countl_zero(static_cast<std::uint8_t>(bits));
          target[column] = screen.color;
          bits &= ~(0x80u >> column);
        }
      }
      left += FONT_CELL;
      continue;
    }
    // A cell that crosses an edge or lies outside is tested pixel by pixel; later characters may
    // still be visible, so the loop over the text goes on.
    for (int row = 0; row < FONT_CELL; ++row) {
      for (int column = 0; column < FONT_CELL; ++column) {
        if ((glyph[static_cast<std::size_t>(row)] & (0x80u >> column)) == 0) continue;
        if (onScreen(left + column, top + row)) {
          screen.pixels[offsetOf(left + column, top + row)] = screen.color;
        }
      }
    }
    left += FONT_CELL;
  }
}

void clearScreen(Screen& screen) {
  std::fill(screen.pixels.begin(), screen.pixels.end(), BACKGROUND_COLOR);
}

Image createImage(int width, int height) {
  Image image;
  image.width = width;
  image.height = height;
  // Filled with the key, so an image that never receives pixels draws nothing.
  image.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                      TRANSPARENT_KEY);
  return image;
}

void grabImage(const Screen& screen, int x1, int y1, int x2, int y2, Image& image) {
  if (!onScreen(x1, y1) || !onScreen(x2, y2) || x2 < x1 || y2 < y1) return;
  const int width = x2 - x1 + 1;
  const int height = y2 - y1 + 1;
  // The image must have been created at least that large.
  if (static_cast<std::size_t>(width) * static_cast<std::size_t>(height) > image.pixels.size()) {
    return;
  }
  // The image takes the size of the rectangle, which may be smaller than it was created; rows are
  // then packed at the new width, and leftover pixels at the end stay unused.
  image.width = width;
  image.height = height;
  // The old runs describe the former pixels and width; putSprite must not follow them.
  image.prepared = false;
  for (int row = 0; row < height; ++row) {
    const auto source = screen.pixels.begin() + static_cast<std::ptrdiff_t>(offsetOf(x1, y1 + row));
    std::copy(source, source + width,
              image.pixels.begin() + static_cast<std::ptrdiff_t>(row * width));
  }
}

void prepareSprite(Image& image) {
  image.opaqueRuns.clear();
  image.longRuns.clear();
  image.loosePixels.clear();
  for (int row = 0; row < image.height; ++row) {
    int column = 0;
    while (column < image.width) {
      while (column < image.width && isTransparent(image.at(column, row)))
        ++column;
      const int first = column;
      while (column < image.width && !isTransparent(image.at(column, row)))
        ++column;
      // Reached with no opaque pixel when the row ends in transparent ones; pixels[0] below needs
      // at least one.
      if (column == first) continue;
      const Color* pixels = &image.pixels[static_cast<std::size_t>(row * image.width + first)];
      const bool uniform =
          std::all_of(pixels, pixels + (column - first), [&](Color c) { return c == pixels[0]; });
      // For row 2, first column 3 in an image 10 wide, screenOffset is 2 * 640 + 3 = 1283 and
      // imageOffset is 23.
      const SpriteRun run{
          row,     first,    column - first, row * SCREEN_WIDTH + first, row * image.width + first,
          uniform, pixels[0]};
      image.opaqueRuns.push_back(run);
      if (run.length > LOOSE_RUN) {
        image.longRuns.push_back(run);
      } else {
        for (std::int32_t i = 0; i < run.length; ++i)
          image.loosePixels.push_back({run.screenOffset + i, pixels[i]});
      }
    }
  }
  image.prepared = true;
}

void destroyImage(Image& image) {
  image.opaqueRuns.clear();
  image.longRuns.clear();
  image.loosePixels.clear();
  image.prepared = false;
  image.pixels.clear();
  // clear() alone keeps the capacity; this asks for the memory back.
  image.pixels.shrink_to_fit();
  image.width = 0;
  image.height = 0;
}

}  // namespace zarnova
