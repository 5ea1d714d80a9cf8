// The least an SDL program can do to show the game's frames: frames read from
// BMP files (screens the simulator took from a recorded game), each shown in
// turn at the game's pace (one frame, then a 10 ms rest), through the same
// renderer, hints, texture and fitting as the game's window. Its processor
// time is the floor the game's own display is measured against
// (bench/sdl_view_cost.sh).
//
//   minimal_sdl_view [--full] [--seconds N] [--offset BYTES] [--window-format] FRAME.bmp...
//
// The texture is ARGB8888, as the frames are, unless --window-format asks for
// the window's own format (the frames' bytes copied as they are).
//
// --offset moves every frame that many bytes (a multiple of 4) further into
// its buffer, to show how the copy into the texture fares at each distance
// between the two.
#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int WIDTH = 640;
constexpr int HEIGHT = 480;
constexpr int PITCH = WIDTH * 4;
constexpr Uint32 REST_MS = 10;

// Whole-number scales from 2x; below that the largest 4:3 picture, smoothed.
SDL_Rect fit(int outputWidth, int outputHeight, bool& sharp) {
  const int whole = std::min(outputWidth / WIDTH, outputHeight / HEIGHT);
  int w = outputWidth;
  int h = outputWidth * HEIGHT / WIDTH;
  if (whole >= 2) {
    w = WIDTH * whole;
    h = HEIGHT * whole;
  } else if (h > outputHeight) {
    h = outputHeight;
    w = h * WIDTH / HEIGHT;
  }
  sharp = whole >= 2 || (w == WIDTH && h == HEIGHT);
  return {(outputWidth - w) / 2, (outputHeight - h) / 2, w, h};
}

// A frame as the game holds one: 640 x 480 ARGB words in a vector, from the
// word `shift` on.
bool readFrame(const char* path, std::size_t shift, std::vector<Uint32>& frame) {
  SDL_Surface* loaded = SDL_LoadBMP(path);
  if (loaded == nullptr) return false;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (argb == nullptr || argb->w != WIDTH || argb->h != HEIGHT) {
    SDL_FreeSurface(argb);
    return false;
  }
  frame.assign(static_cast<std::size_t>(WIDTH) * HEIGHT + shift, 0);
  for (int y = 0; y < HEIGHT; ++y) {
    std::memcpy(frame.data() + shift + static_cast<std::size_t>(y) * WIDTH,
                static_cast<const Uint8*>(argb->pixels) + y * argb->pitch, PITCH);
  }
  SDL_FreeSurface(argb);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  bool full = false;
  double seconds = 0;  // 0: until the window is closed
  std::size_t shift = 0;
  bool windowFormat = false;
  std::vector<std::string> paths;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--full") {
      full = true;
    } else if (arg == "--seconds" && i + 1 < argc) {
      seconds = std::atof(argv[++i]);
    } else if (arg == "--window-format") {
      windowFormat = true;
    } else if (arg == "--offset" && i + 1 < argc) {
      shift = static_cast<std::size_t>(std::atoi(argv[++i]) / 4);
    } else {
      paths.push_back(arg);
    }
  }
  if (paths.empty()) {
    std::fprintf(stderr, "usage: minimal_sdl_view [--full] [--seconds N] FRAME.bmp...\n");
    return 2;
  }
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "minimal_sdl_view: %s\n", SDL_GetError());
    return 1;
  }
  std::vector<std::vector<Uint32>> frames(paths.size());
  for (std::size_t i = 0; i < paths.size(); ++i) {
    if (!readFrame(paths[i].c_str(), shift, frames[i])) {
      std::fprintf(stderr, "minimal_sdl_view: cannot read %s as a 640 x 480 frame\n",
                   paths[i].c_str());
      return 1;
    }
  }
  SDL_Window* window =
      SDL_CreateWindow("minimal_sdl_view", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, WIDTH,
                       HEIGHT, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* renderer =
      window != nullptr ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
  const Uint32 format = windowFormat && window != nullptr
                            ? SDL_GetWindowPixelFormat(window)
                            : static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888);
  SDL_Texture* texture =
      renderer != nullptr
          ? SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, WIDTH, HEIGHT)
          : nullptr;
  if (texture == nullptr) {
    std::fprintf(stderr, "minimal_sdl_view: %s\n", SDL_GetError());
    return 1;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  if (full) SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
  const Uint64 end = SDL_GetTicks64() + static_cast<Uint64>(seconds * 1000);
  std::size_t shown = 0;
  for (bool running = true; running;) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
      if (event.type == SDL_QUIT) running = false;
    }
    const std::vector<Uint32>& frame = frames[shown % frames.size()];
    SDL_UpdateTexture(texture, nullptr, frame.data() + shift, PITCH);
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    bool sharp = true;
    const SDL_Rect place = fit(w, h, sharp);
    SDL_SetTextureScaleMode(texture, sharp ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, SDL_ALPHA_OPAQUE);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, &place);
    SDL_RenderPresent(renderer);
    ++shown;
    SDL_Delay(REST_MS);
    if (seconds > 0 && SDL_GetTicks64() >= end) running = false;
  }
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
