// Reading a Windows bitmap into an image in the browser: the file fetched
// from the page's folder, its size checked here, its pixels decoded by the
// browser's own image decoder. Fetching and decoding happen ahead (the
// browser answers later), the load itself at once.
#pragma once

#include <string>

#include "gfx/screen.h"

namespace zarnova {

// As on the desktop: replaces the image's pixels with the bitmap's, as
// 0xAARRGGBB, and the image takes the bitmap's size. A file that is missing,
// not a bitmap, empty or larger than the image leaves the image exactly as it
// was and prints one line naming the file and the reason. The file must have
// been fetched ahead (web_files.h) and, to load, decoded ahead.
bool loadBmpThroughBrowser(const std::string& path, Image& image);
// Starts decoding the bitmap fetched ahead for an image of width x height,
// if its header passes the checks (a file that fails them is said so by the
// load).
void decodeBmpAhead(const std::string& path, int width, int height);

}  // namespace zarnova
