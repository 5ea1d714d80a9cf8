// Reading a Windows bitmap into an image, through SDL's decoder.
#pragma once

#include <cstddef>
#include <string>

#include "gfx/screen.h"

namespace zarnova {

// Replaces the image's pixels with the bitmap's, converted to 0xAARRGGBB; the
// image takes the bitmap's size. A file that is missing, not a regular file
// (a FIFO, a device, a folder: refused without being read), not a bitmap, or
// larger than the image leaves the image exactly as it was and prints one
// line on standard error naming the file and the reason. Returns whether the
// bitmap was loaded (the game itself never asks).
bool loadBmpInto(const std::string& path, Image& image);

// The same for a bitmap already in memory; `name` stands for it in the error
// line. loadBmpInto and the fuzz target share everything after the opening.
bool loadBmpFromMemory(const void* data, std::size_t size, const std::string& name, Image& image);

}  // namespace zarnova
