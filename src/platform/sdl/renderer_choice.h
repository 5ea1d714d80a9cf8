// Which of SDL's renderers shows the game's frames on this machine: a graphics
// card's where there is one, SDL's own software renderer where GL is only a
// rasteriser on the processor. Plain C++, so the choice is tested by name.
#pragma once

#include <filesystem>
#include <string_view>

namespace zarnova {

enum class RendererChoice {
  AS_ASKED,     // SDL_RENDER_DRIVER names one: SDL takes that
  ACCELERATED,  // a real GPU: its renderer scales the frame for free
  SOFTWARE,     // SDL's own renderer, no GL driver loaded at all
};

// What the machine told us, gathered in this order and only as far as needed.
struct RendererFacts {
  std::string_view askedDriver;  // SDL_RENDER_DRIVER, empty when unset
  // A GPU's device node exists. Without one GL can only run on the
  // processor, and looking at it would load a rasteriser (tens of megabytes
  // that stay resident) just to learn that.
  bool gpuDeviceFound = false;
  // From a GL context made on a hidden window, when one could be made.
  bool glContextMade = false;
  std::string_view glRenderer;  // GL's renderer string
};

// True when the choice hangs on GL's renderer string: nothing was asked for
// and the machine has a GPU device.
bool needsGlProbe(const RendererFacts& facts);

// True for the GL drivers that draw on the processor (Mesa's llvmpipe,
// softpipe and swrast, and their kin), whatever the case of the name.
bool isSoftwareRasteriser(std::string_view glRenderer);

RendererChoice chooseRenderer(const RendererFacts& facts);

// A GPU's device node under devFolder (normally /dev): a DRM render node
// (dri/renderD*), which every GPU driver with GL makes, or NVIDIA's own control
// node where its DRM module is not loaded. A display-only DRM device
// (dri/card*, as a firmware framebuffer makes) does not count.
bool hasGpuDevice(const std::filesystem::path& devFolder);

}  // namespace zarnova
