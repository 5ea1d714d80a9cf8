// Reading a Windows bitmap file into an image with no window system, through
// base/bmp_decoder: the headless tools load the boss picture this way, and
// get the pixels the desktop's SDL decoder gives.
#pragma once

#include <string>

#include "gfx/screen.h"

namespace zarnova::headless {

// As the desktop's loadBmpInto: the image takes the bitmap's pixels and size;
// a file that is missing, not a regular file, not a bitmap, or larger than
// the image leaves the image as it was and prints one line on standard error
// naming the file and the reason. Returns whether the bitmap was loaded.
bool loadBmpInto(const std::string& path, Image& image);

}  // namespace zarnova::headless
