// The picture's place in an output: whole-number scales from 2x where they
// fit, else the largest 4:3 box, centred; lying and standing outputs, odd
// sizes, tiny and empty ones.
#include "door/picture_fit.h"

#include <gtest/gtest.h>

#include <ostream>

namespace zarnova {

void PrintTo(const PictureBox& box, std::ostream* out) {
  *out << box.width << " x " << box.height << " at (" << box.x << ", " << box.y << ")"
       << (box.sharp ? " sharp" : " smoothed");
}

namespace {

struct FitCase {
  int outputWidth;
  int outputHeight;
  PictureBox box;
};

TEST(PictureFit, TableOfOutputs) {
  const FitCase cases[] = {
      // Whole-number scales, with bars where the output is wider or taller.
      {640, 480, {0, 0, 640, 480, true}},
      {1280, 960, {0, 0, 1280, 960, true}},
      {1920, 1080, {320, 60, 1280, 960, true}},
      {1920, 1200, {320, 120, 1280, 960, true}},
      {2560, 1440, {320, 0, 1920, 1440, true}},
      {3840, 2160, {640, 120, 2560, 1920, true}},
      {1440, 2560, {80, 800, 1280, 960, true}},  // a phone standing up, 2x
      // One pixel past a whole scale, either way: still that scale, the odd
      // pixel of the bars to the right and below.
      {1281, 961, {0, 0, 1280, 960, true}},
      {1283, 963, {1, 1, 1280, 960, true}},
      // Short of 2x: the largest 4:3 box, smoothed, touching two sides.
      {1279, 959, {0, 0, 1279, 959, false}},
      {800, 600, {0, 0, 800, 600, false}},
      {1000, 600, {100, 0, 800, 600, false}},
      {1366, 768, {171, 0, 1024, 768, false}},
      {480, 640, {0, 140, 480, 360, false}},
      {1080, 1920, {0, 555, 1080, 810, false}},
      // Odd sizes near 1x: the box's sides round down, and only exactly 1x
      // is sharp.
      {641, 481, {0, 0, 641, 480, false}},
      {640, 479, {1, 0, 638, 479, false}},
      {639, 480, {0, 0, 639, 479, false}},
      // Tiny outputs: the box may lose a side to rounding, never leave the
      // output.
      {4, 3, {0, 0, 4, 3, false}},
      {3, 4, {0, 1, 3, 2, false}},
      {2, 100, {0, 49, 2, 1, false}},
      {100, 2, {49, 0, 2, 2, false}},
      {1, 1, {0, 0, 1, 0, false}},
      // Empty outputs give an empty box.
      {0, 0, {0, 0, 0, 0, false}},
      {-5, 100, {0, 50, 0, 0, false}},
      {100, -5, {50, 0, 0, 0, false}},
      // Far past any screen: no overflow on the way.
      {100000, 100000, {80, 12560, 99840, 74880, true}},
  };
  for (const FitCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.outputWidth << " x " << c.outputHeight);
    EXPECT_EQ(fitPicture(c.outputWidth, c.outputHeight), c.box);
  }
}

// Over every output up to a little past 2x, in odd steps: the box lies
// inside the output and centred, and is the largest there is (a 2x or more
// whole scale, else 4:3 touching the output's width or height).
TEST(PictureFit, EveryOutputHoldsTheLargestCentredBox) {
  int wrong = 0;
  for (int width = 1; width <= 1500; width += 7) {
    for (int height = 1; height <= 1100; height += 5) {
      const PictureBox box = fitPicture(width, height);
      const bool inside =
          box.x >= 0 && box.y >= 0 && box.x + box.width <= width && box.y + box.height <= height;
      const bool centred = box.x == (width - box.width) / 2 && box.y == (height - box.height) / 2;
      const int whole = box.width / SCREEN_WIDTH;
      const bool twoTimesFits =
          width >= SCREEN_WIDTH * SHARP_SCALE_MIN && height >= SCREEN_HEIGHT * SHARP_SCALE_MIN;
      const bool wholeScaled = whole >= SHARP_SCALE_MIN && box.width == SCREEN_WIDTH * whole &&
                               box.height == SCREEN_HEIGHT * whole;
      const bool nextScaleFits =
          width >= SCREEN_WIDTH * (whole + 1) && height >= SCREEN_HEIGHT * (whole + 1);
      const bool fourByThree = box.height == box.width * SCREEN_HEIGHT / SCREEN_WIDTH ||
                               box.width == box.height * SCREEN_WIDTH / SCREEN_HEIGHT;
      const bool touches = box.width == width || box.height == height;
      const bool largest = wholeScaled ? !nextScaleFits : fourByThree && touches && !twoTimesFits;
      const bool sharpRight =
          box.sharp == (wholeScaled || (box.width == SCREEN_WIDTH && box.height == SCREEN_HEIGHT));
      if (!inside || !centred || !largest || !sharpRight) {
        ADD_FAILURE() << width << " x " << height << ": " << testing::PrintToString(box);
        if (++wrong == 10) return;
      }
    }
  }
}

}  // namespace
}  // namespace zarnova
