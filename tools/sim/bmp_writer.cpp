// The screenshot writer: the screen through the shared BMP encoder, written
// in one go.
#include "bmp_writer.h"

#include "output_file.h"

namespace zarnova {

std::string writeScreenBmp(const std::string& path, const std::vector<Color>& pixels) {
  const std::string bytes = encodeBmp24(SCREEN_WIDTH, SCREEN_HEIGHT, [&](int x, int y) {
    return pixels[static_cast<std::size_t>(y * SCREEN_WIDTH + x)];
  });
  OutputFile out(path);
  if (out.write(bytes) && out.close()) return {};
  return out.error();
}

}  // namespace zarnova
