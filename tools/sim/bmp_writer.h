// Writing a frame of the screen as a 24-bit Windows bitmap.
#pragma once

#include <string>
#include <vector>

#include "gfx/screen.h"

namespace zarnova {

// A 640 x 480 bottom-up 24-bit BMP. Returns why the file could not be
// written whole (the system's words), or nothing when it was.
std::string writeScreenBmp(const std::string& path, const std::vector<Color>& pixels);

}  // namespace zarnova
