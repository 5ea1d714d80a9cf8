// Where the 640 x 480 picture goes in an output of some size in pixels (a
// window, a full screen, the page's part of a browser window): the rule every
// platform that scales the picture follows, in plain arithmetic so that it is
// tested by table.
#pragma once

#include <algorithm>

#include "base/screen_size.h"

namespace zarnova {

// Sharp whole-number scaling starts at this factor; below it the picture is
// fitted exactly, with smoothing, so that any window shows all of it.
constexpr int SHARP_SCALE_MIN = 2;

// The picture's place in the output, in the output's pixels; the rest of the
// output is black bars.
struct PictureBox {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool sharp = false;  // whole-number scale: nearest-neighbour keeps square pixels

  friend constexpr bool operator==(const PictureBox&, const PictureBox&) = default;
};

// The largest whole-number scale of 640 x 480 from 2x up that fits the
// output; where none does, the largest 4:3 box that fits, whether smaller or
// larger than 1x (sharp only when exactly 1x). Centred, halves of a pixel
// going to the left and top. An empty output (0 or less either way) gets an
// empty box.
constexpr PictureBox fitPicture(int outputWidth, int outputHeight) {
  outputWidth = std::max(outputWidth, 0);
  outputHeight = std::max(outputHeight, 0);
  const int whole = std::min(outputWidth / SCREEN_WIDTH, outputHeight / SCREEN_HEIGHT);
  long long width = 0;
  long long height = 0;
  if (whole >= SHARP_SCALE_MIN) {
    width = static_cast<long long>(SCREEN_WIDTH) * whole;
    height = static_cast<long long>(SCREEN_HEIGHT) * whole;
  } else {
    width = outputWidth;
    height = width * SCREEN_HEIGHT / SCREEN_WIDTH;
    if (height > outputHeight) {
      height = outputHeight;
      width = height * SCREEN_WIDTH / SCREEN_HEIGHT;
    }
  }
  const bool sharp = whole >= SHARP_SCALE_MIN || (width == SCREEN_WIDTH && height == SCREEN_HEIGHT);
  const int w = static_cast<int>(width);
  const int h = static_cast<int>(height);
  return {(outputWidth - w) / 2, (outputHeight - h) / 2, w, h, sharp};
}

}  // namespace zarnova
