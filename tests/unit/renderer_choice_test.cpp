// The renderer the game picks for a machine, from the GL renderer strings that
// real drivers report: a GPU gets the accelerated renderer, a rasteriser on the
// processor (or no GPU device at all) gets SDL's software one, and
// SDL_RENDER_DRIVER always wins.
#include "platform/sdl/renderer_choice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <ostream>
#include <string>

namespace zarnova {
namespace {

RendererFacts facts(std::string_view asked, bool gpuDevice, bool glContext,
                    std::string_view glRenderer) {
  RendererFacts facts;
  facts.askedDriver = asked;
  facts.gpuDeviceFound = gpuDevice;
  facts.glContextMade = glContext;
  facts.glRenderer = glRenderer;
  return facts;
}

struct DriverCase {
  const char* glRenderer;
  bool software;
};

void PrintTo(const DriverCase& driver, std::ostream* out) {
  *out << '"' << driver.glRenderer << '"';
}

const DriverCase DRIVER_CASES[] = {
    // Mesa on the processor, as the machines without a GPU report it.
    {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
    {"softpipe", true},
    {"Software Rasterizer", true},
    {"Mesa X11", true},
    {"LLVMPIPE (LLVM 11.0.1, 128 bits)", true},
    {"zink Vulkan 1.3(llvmpipe (LLVM 15.0.6, 256 bits) (MESA_LLVMPIPE))", true},
    {"D3D12 (Microsoft Basic Render Driver)", true},
    {"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero) (0x0000C0DE)), SwiftShader driver)",
     true},
    {"GDI Generic", true},
    {"Apple Software Renderer", true},
    // Real GPUs, some of whose names carry "LLVM" for their shader compiler.
    {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
    {"AMD Radeon RX 6800 XT (navi21, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
    {"NVIDIA GeForce RTX 3070/PCIe/SSE2", false},
    {"SVGA3D; build: RELEASE;  LLVM;", false},
    {"virgl (AMD Radeon Graphics (renoir, LLVM 15.0.7, DRM 3.52, 6.5.0))", false},
    {"zink Vulkan 1.3(NVIDIA GeForce RTX 3060 (NVIDIA_PROPRIETARY))", false},
    {"D3D12 (NVIDIA GeForce RTX 3060)", false},
    {"V3D 4.2", false},
    {"Mali-G52 (Panfrost)", false},
    {"Apple M1", false},
};

class GlDriver : public testing::TestWithParam<DriverCase> {};

TEST_P(GlDriver, GetsTheRendererThatSuitsIt) {
  const DriverCase& driver = GetParam();
  EXPECT_EQ(isSoftwareRasteriser(driver.glRenderer), driver.software);
  const RendererChoice expected =
      driver.software ? RendererChoice::SOFTWARE : RendererChoice::ACCELERATED;
  EXPECT_EQ(chooseRenderer(facts("", true, true, driver.glRenderer)), expected);
  // A renderer named in SDL_RENDER_DRIVER is taken whatever the driver is.
  for (const char* asked : {"software", "opengl", "opengles2"}) {
    EXPECT_EQ(chooseRenderer(facts(asked, true, true, driver.glRenderer)), RendererChoice::AS_ASKED)
        << asked;
  }
}

INSTANTIATE_TEST_SUITE_P(RendererChoice, GlDriver, testing::ValuesIn(DRIVER_CASES));

// Acceleration that fails before it starts leaves the software renderer, and
// so does a machine without a GPU device, whose GL is never looked at.
TEST(RendererChoice, WithoutAGpuAGlContextOrItsNameTheSoftwareRendererIsUsed) {
  const char* gpu = "NVIDIA GeForce RTX 3070/PCIe/SSE2";
  EXPECT_EQ(chooseRenderer(facts("", true, false, "")), RendererChoice::SOFTWARE);
  EXPECT_EQ(chooseRenderer(facts("", true, false, gpu)), RendererChoice::SOFTWARE);
  EXPECT_EQ(chooseRenderer(facts("", true, true, "")), RendererChoice::SOFTWARE);
  EXPECT_EQ(chooseRenderer(facts("", false, true, gpu)), RendererChoice::SOFTWARE);
  EXPECT_EQ(chooseRenderer(facts("software", false, false, "")), RendererChoice::AS_ASKED);
  EXPECT_EQ(chooseRenderer(facts("opengl", false, false, "")), RendererChoice::AS_ASKED);
}

TEST(RendererChoice, GlIsLookedAtOnlyWhenNothingIsAskedAndAGpuIsThere) {
  EXPECT_TRUE(needsGlProbe(facts("", true, false, "")));
  EXPECT_FALSE(needsGlProbe(facts("", false, false, "")));
  EXPECT_FALSE(needsGlProbe(facts("software", true, false, "")));
  EXPECT_FALSE(needsGlProbe(facts("opengl", true, false, "")));
}

// A scratch /dev with the given nodes (empty files), removed afterwards.
class DevFolder {
 public:
  explicit DevFolder(std::initializer_list<const char*> nodes)
      : root_(std::filesystem::temp_directory_path() /
              ("zarnova-dev-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
    for (const char* node : nodes) {
      const std::filesystem::path path = root_ / node;
      std::filesystem::create_directories(path.parent_path());
      std::ofstream{path};
    }
  }
  ~DevFolder() { std::filesystem::remove_all(root_); }
  DevFolder(const DevFolder&) = delete;
  DevFolder& operator=(const DevFolder&) = delete;
  const std::filesystem::path& path() const { return root_; }

 private:
  std::filesystem::path root_;
};

struct DeviceCase {
  const char* what;
  std::initializer_list<const char*> nodes;
  bool gpu;
};

TEST(RendererChoice, AGpuIsARenderNodeOrNvidiasControlNode) {
  const DeviceCase cases[] = {
      {"no dri folder", {"null", "tty0"}, false},
      {"a firmware framebuffer only",
       {"dri/card0", "dri/by-path/platform-simple-framebuffer"},
       false},
      {"a render node", {"dri/card0", "dri/renderD128"}, true},
      {"a second GPU's render node", {"dri/card1", "dri/renderD129"}, true},
      {"NVIDIA without its DRM module", {"nvidiactl", "nvidia0"}, true},
  };
  for (const DeviceCase& device : cases) {
    const DevFolder dev(device.nodes);
    EXPECT_EQ(hasGpuDevice(dev.path()), device.gpu) << device.what;
  }
  EXPECT_FALSE(hasGpuDevice("/nonexistent/zarnova-dev"));
}

}  // namespace
}  // namespace zarnova
