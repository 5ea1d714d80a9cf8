// The 640 x 480 framebuffer the game draws into, and every drawing operation.
// Plain C++ with no window behind it: the platform only shows finished frames,
// and tests read the pixels directly.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "base/screen_size.h"

namespace zarnova {

using Color = std::uint32_t;  // 0xAARRGGBB

constexpr Color COLOR_WHITE = 0xFFFFFFFF;
constexpr Color COLOR_BLACK = 0xFF000000;
constexpr Color COLOR_YELLOW = 0xFFFFFF00;
constexpr Color COLOR_GREEN = 0xFF00FF00;
constexpr Color COLOR_RED = 0xFFFF0000;
constexpr Color COLOR_BLUE = 0xFF0000FF;
constexpr Color COLOR_GREY = 0xFF808080;
constexpr Color COLOR_MAGENTA = 0xFFFF00FF;

constexpr Color BACKGROUND_COLOR = COLOR_BLACK;
// Sprite pixels whose red, green and blue are 255, 0, 255 are not drawn,
// whatever their alpha.
constexpr Color TRANSPARENT_KEY = COLOR_MAGENTA;

// A stretch of opaque pixels along one row of an image.
struct SpriteRun {
  std::int32_t row;
  std::int32_t first;
  std::int32_t length;
  std::int32_t screenOffset;  // row * SCREEN_WIDTH + first: where it lands from the corner
  std::int32_t imageOffset;   // row * width + first: where it starts in the image
  // A run of one colour is filled with it, without reading the image.
  bool uniform;
  Color fill;
};

// One opaque pixel of an image that stands alone or in a run of two or three:
// such runs are drawn as their pixels, one store each, cheaper than a run's
// loop.
struct SpritePixel {
  std::int32_t screenOffset;  // where it lands from the corner
  Color color;
};

// An off-screen picture. An image with no pixels is the empty handle:
// drawing it does nothing.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<Color> pixels;
  // Set by prepareSprite: the opaque pixels as runs, which putSprite copies
  // whole instead of testing every pixel for the transparent key. Whoever
  // changes the pixels afterwards must prepare the image again; createImage
  // and grabImage leave it unprepared.
  std::vector<SpriteRun> opaqueRuns;
  // The same pixels for an image wholly on the screen: the runs longer than
  // three pixels, and the pixels of the shorter ones.
  std::vector<SpriteRun> longRuns;
  std::vector<SpritePixel> loosePixels;
  bool prepared = false;

  bool empty() const { return pixels.empty(); }
  Color at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

struct Screen {
  std::vector<Color> pixels = std::vector<Color>(SCREEN_WIDTH * SCREEN_HEIGHT, BACKGROUND_COLOR);
  Color color = COLOR_WHITE;  // the current drawing colour

  Color at(int x, int y) const { return pixels[static_cast<std::size_t>(y * SCREEN_WIDTH + x)]; }
};

// Drawing coordinates arrive as floats. Positive values are floored; zero and
// negative ones round to the nearest whole number, halves away from zero.
int toPixel(float v);

void setColor(Screen& screen, Color color);
void plot(Screen& screen, float x, float y);
void plot(Screen& screen, float x, float y, Color color);
void putSprite(Screen& screen, float x, float y, const Image& image);
// Fills `length` pixels of row y from x on in one colour, clipped to the
// screen; the drawing colour stays as it was.
void fillRun(Screen& screen, int x, int y, int length, Color color);
void drawText(Screen& screen, float x, float y, std::string_view text);
void clearScreen(Screen& screen);

Image createImage(int width, int height);
// Copies the rectangle (x1, y1)-(x2, y2), both corners included, into the
// image; a corner off the screen copies nothing.
void grabImage(const Screen& screen, int x1, int y1, int x2, int y2, Image& image);
void destroyImage(Image& image);
// Finds the image's opaque runs, once its pixels are final.
void prepareSprite(Image& image);

}  // namespace zarnova
