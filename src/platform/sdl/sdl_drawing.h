// The game's frame in the window: SDL's renderer for it, the streaming
// texture each frame goes into, and the picture drawn from it, fitted to the
// window (door/picture_fit.h) with black bars around.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <vector>

#include "base/screen_size.h"
#include "gfx/screen.h"

namespace zarnova {

constexpr std::size_t FRAME_PIXELS = static_cast<std::size_t>(SCREEN_WIDTH) * SCREEN_HEIGHT;

struct SdlDrawing {
  SdlDrawing() = default;
  ~SdlDrawing();
  SdlDrawing(const SdlDrawing&) = delete;
  SdlDrawing& operator=(const SdlDrawing&) = delete;

  // The window drawn in, set by createDrawing; the window is not ours.
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  // SDL's own renderer: its texture is plain memory that no device reset can
  // take, and its window surface is memory that clearing costs a full pass.
  bool softwareRenderer = false;
  // A renderer on a device may lose its textures (a reset); it keeps the
  // last frame shown to fill them again. SDL's own renderer keeps none, so
  // that a frame is copied once on its way to the display.
  std::vector<Color> keptFrame;
  // The window changed (resized, uncovered, full screen) or the renderer lost
  // its drawing since the last draw.
  bool redrawWanted = false;

  // The renderer (platform/sdl/sdl_renderer_choice.h) and the texture for
  // that window; false when there can be none.
  bool createDrawing(SDL_Window* into);
  Uint32 textureFormat() const;
  bool createTexture();
  // The renderer's textures are gone (a device reset): the frame's anew.
  void remakeTexture();
  // Lets go of the texture and the renderer.
  void close();

  void showFrame(const Color* pixels);
  void fillBars(const SDL_Rect& picture, int outputWidth, int outputHeight);
  void draw();
};

}  // namespace zarnova
