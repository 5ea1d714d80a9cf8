// The renderer choice's facts, asked of SDL's hints, the device files and a
// GL context of its own.
#include "platform/sdl/sdl_renderer_choice.h"

#include <SDL.h>

#include <optional>
#include <string>

namespace zarnova {

namespace {

// glGetString's name for the renderer string.
constexpr unsigned int GL_RENDERER_NAME = 0x1F01;
constexpr const char* GPU_DEVICE_FOLDER = "/dev";

// GL's renderer string from a context on a small hidden window of its own,
// made and dropped before the game's window draws; nothing when no context can
// be made. SDL unloads the GL library again with the window.
std::optional<std::string> probeGlRenderer() {
  SDL_Window* probe = SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1, 1,
                                       SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (probe == nullptr) return std::nullopt;
  std::optional<std::string> name;
  if (SDL_GLContext context = SDL_GL_CreateContext(probe); context != nullptr) {
    using GetString = const unsigned char* (*)(unsigned int);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* text = getString != nullptr ? getString(GL_RENDERER_NAME) : nullptr;
    name = text != nullptr ? reinterpret_cast<const char*>(text) : "";
    SDL_GL_DeleteContext(context);
  }
  SDL_DestroyWindow(probe);
  return name;
}

// Whether a GPU may be there to draw. Windows has no device files to look
// at, and every Windows machine has a display adapter: GL's renderer string
// tells a real GPU from Microsoft's software one ("GDI Generic").
bool mayHaveGpu() {
#ifdef _WIN32
  return true;
#else
  return hasGpuDevice(GPU_DEVICE_FOLDER);
#endif
}

}  // namespace

RendererChoice chooseRendererHere() {
  const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  RendererFacts facts;
  facts.askedDriver = asked != nullptr ? asked : "";
  facts.gpuDeviceFound = facts.askedDriver.empty() && mayHaveGpu();
  std::optional<std::string> glRenderer;
  if (needsGlProbe(facts)) glRenderer = probeGlRenderer();
  facts.glContextMade = glRenderer.has_value();
  if (glRenderer) facts.glRenderer = *glRenderer;
  return chooseRenderer(facts);
}

}  // namespace zarnova
