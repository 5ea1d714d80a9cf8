// Drawing the frame with SDL's renderer: the renderer chosen for the machine,
// the texture filled in one copy, the picture fitted and presented.
#include "platform/sdl/sdl_drawing.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "door/picture_fit.h"
#include "platform/sdl/frame_copy.h"
#include "platform/sdl/sdl_renderer_choice.h"

namespace zarnova {

SdlDrawing::~SdlDrawing() {
  close();
}

// A GPU's renderer scales the frame to a large screen for nothing; where GL
// runs on the processor, SDL's own renderer does the same work without loading
// a GL driver (a fifth of the memory, half the processor time); when
// acceleration fails, the software renderer takes over.
bool SdlDrawing::createDrawing(SDL_Window* into) {
  window = into;
  switch (chooseRendererHere()) {
    case RendererChoice::AS_ASKED:
      renderer = SDL_CreateRenderer(window, -1, 0);
      break;
    case RendererChoice::ACCELERATED:
      renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
      break;
    case RendererChoice::SOFTWARE:
      break;
  }
  if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (renderer == nullptr) return false;
  SDL_RendererInfo info;
  softwareRenderer =
      SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  keptFrame.clear();
  if (!softwareRenderer) keptFrame.assign(FRAME_PIXELS, BACKGROUND_COLOR);
  return createTexture();
}

// SDL's own renderer copies the texture into the window's memory at each
// present: a plain copy when the two share a format, a conversion pixel by
// pixel when they do not. A window of 32-bit XRGB pixels takes the frame's
// bytes as they are: its unused top byte is where the frame keeps an alpha
// that the picture never shows.
Uint32 SdlDrawing::textureFormat() const {
  if (softwareRenderer && SDL_GetWindowPixelFormat(window) == SDL_PIXELFORMAT_XRGB8888) {
    return SDL_PIXELFORMAT_XRGB8888;
  }
  return SDL_PIXELFORMAT_ARGB8888;
}

bool SdlDrawing::createTexture() {
  texture = SDL_CreateTexture(renderer, textureFormat(), SDL_TEXTUREACCESS_STREAMING, SCREEN_WIDTH,
                              SCREEN_HEIGHT);
  if (texture == nullptr) return false;
  // The frame is opaque whatever alpha its pixels carry.
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  if (!keptFrame.empty()) {
    showFrame(keptFrame.data());
    return true;
  }
  // A new texture holds no frame yet: black until the next present.
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) == 0) {
    for (int y = 0; y < SCREEN_HEIGHT; ++y) {
      Color* row = reinterpret_cast<Color*>(static_cast<Uint8*>(pixels) + y * pitch);
      std::fill(row, row + SCREEN_WIDTH, BACKGROUND_COLOR);
    }
    SDL_UnlockTexture(texture);
  }
  return true;
}

// The frame goes straight into the texture's own memory, in one copy: a
// texture update would copy it once more inside SDL.
void SdlDrawing::showFrame(const Color* pixels) {
  void* target = nullptr;
  int pitch = 0;
  if (texture == nullptr || SDL_LockTexture(texture, nullptr, &target, &pitch) != 0) return;
  copyFrame(pixels, static_cast<Uint8*>(target), pitch);
  SDL_UnlockTexture(texture);
}

// The black around the picture, where it does not fill the output. The
// picture itself is copied over every other pixel in the same frame.
void SdlDrawing::fillBars(const SDL_Rect& picture, int outputWidth, int outputHeight) {
  const int right = picture.x + picture.w;
  const int bottom = picture.y + picture.h;
  const std::array<SDL_Rect, 4> bars = {{{0, 0, outputWidth, picture.y},
                                         {0, bottom, outputWidth, outputHeight - bottom},
                                         {0, picture.y, picture.x, picture.h},
                                         {right, picture.y, outputWidth - right, picture.h}}};
  std::array<SDL_Rect, 4> shown{};
  int count = 0;
  for (const SDL_Rect& bar : bars) {
    if (bar.w > 0 && bar.h > 0) shown[static_cast<std::size_t>(count++)] = bar;
  }
  if (count > 0) SDL_RenderFillRects(renderer, shown.data(), count);
}

void SdlDrawing::draw() {
  redrawWanted = false;
  int outputWidth = 0;
  int outputHeight = 0;
  if (texture == nullptr || SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight) != 0 ||
      outputWidth <= 0 || outputHeight <= 0) {
    return;
  }
  const PictureBox picture = fitPicture(outputWidth, outputHeight);
  const SDL_Rect place = {picture.x, picture.y, picture.width, picture.height};
  SDL_SetTextureScaleMode(texture, picture.sharp ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, SDL_ALPHA_OPAQUE);
  // A device renderer's back buffer holds nothing certain after a present,
  // and clearing it is cheap there; SDL's own renderer would fill the whole
  // window's memory once more, under the picture too.
  if (softwareRenderer) {
    fillBars(place, outputWidth, outputHeight);
  } else {
    SDL_RenderClear(renderer);
  }
  SDL_RenderCopy(renderer, texture, nullptr, &place);
  SDL_RenderPresent(renderer);
}

void SdlDrawing::remakeTexture() {
  SDL_DestroyTexture(texture);
  if (!createTexture()) {
    std::fprintf(stderr, "zarnova: cannot draw in the game window: %s\n", SDL_GetError());
  }
  redrawWanted = true;
}

void SdlDrawing::close() {
  if (texture != nullptr) SDL_DestroyTexture(texture);
  if (renderer != nullptr) SDL_DestroyRenderer(renderer);
  texture = nullptr;
  renderer = nullptr;
  window = nullptr;
}

}  // namespace zarnova
