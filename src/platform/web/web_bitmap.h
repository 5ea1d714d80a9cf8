// Reading a Windows bitmap into an image in the browser: the file fetched
// from the page's folder, its size checked here, its pixels decoded by the
// browser's own image decoder.
#pragma once

#include <string>

#include "gfx/screen.h"

namespace zarnova {

// As on the desktop: replaces the image's pixels with the bitmap's, as
// 0xAARRGGBB, and the image takes the bitmap's size. A file that is missing,
// not a bitmap, empty or larger than the image leaves the image exactly as it
// was and prints one line naming the file and the reason. Waits (the game is
// suspended) for the fetch and the decoder.
bool loadBmpThroughBrowser(const std::string& path, Image& image);

}  // namespace zarnova
