// The renderer decision: a name asked for wins; without a GPU, without a GL
// context, or with one that rasterises on the processor, SDL's software
// renderer is cheaper than GL over it (no driver loaded, a fifth of the
// memory, half the processor time); a real GPU gets the accelerated renderer,
// which scales the frame to a large screen for nothing.
#include "platform/sdl/renderer_choice.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <system_error>

namespace zarnova {
namespace {

// Parts of the GL renderer strings of drivers that draw on the processor:
// Mesa's llvmpipe, softpipe and swrast ("Software Rasterizer"), the old
// Xlib-based "Mesa X11", Google's SwiftShader, Apple's and Microsoft's
// software renderers ("GDI Generic", "Microsoft Basic Render Driver" under
// WSL's d3d12). Zink over lavapipe names the llvmpipe beneath it.
constexpr std::array<std::string_view, 9> SOFTWARE_RASTERISERS = {
    "llvmpipe",
    "softpipe",
    "swrast",
    "software rasterizer",
    "mesa x11",
    "swiftshader",
    "gdi generic",
    "apple software renderer",
    "basic render driver",
};

constexpr std::string_view RENDER_NODE_PREFIX = "renderD";
constexpr const char* DRM_FOLDER = "dri";
constexpr const char* NVIDIA_CONTROL_NODE = "nvidiactl";

std::string lowerCase(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

}  // namespace

bool needsGlProbe(const RendererFacts& facts) {
  return facts.askedDriver.empty() && facts.gpuDeviceFound;
}

bool isSoftwareRasteriser(std::string_view glRenderer) {
  const std::string name = lowerCase(glRenderer);
  return std::any_of(SOFTWARE_RASTERISERS.begin(), SOFTWARE_RASTERISERS.end(),
                     [&](std::string_view part) { return name.find(part) != std::string::npos; });
}

RendererChoice chooseRenderer(const RendererFacts& facts) {
  if (!facts.askedDriver.empty()) return RendererChoice::AS_ASKED;
  if (!facts.gpuDeviceFound || !facts.glContextMade || facts.glRenderer.empty()) {
    return RendererChoice::SOFTWARE;
  }
  if (isSoftwareRasteriser(facts.glRenderer)) return RendererChoice::SOFTWARE;
  return RendererChoice::ACCELERATED;
}

bool hasGpuDevice(const std::filesystem::path& devFolder) {
  std::error_code error;
  if (std::filesystem::exists(devFolder / NVIDIA_CONTROL_NODE, error)) return true;
  std::filesystem::directory_iterator nodes(devFolder / DRM_FOLDER, error);
  if (error) return false;
  for (const std::filesystem::directory_entry& node : nodes) {
    if (node.path().filename().string().starts_with(RENDER_NODE_PREFIX)) return true;
  }
  return false;
}

}  // namespace zarnova
