// The size of the game's picture, which everything from the framebuffer to
// the shield grid is laid out on.
#pragma once

namespace zarnova {

constexpr int SCREEN_WIDTH = 640;
constexpr int SCREEN_HEIGHT = 480;

}  // namespace zarnova
