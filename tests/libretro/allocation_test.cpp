// A frame of the core allocates nothing beyond what the game's pass itself
// allocates: every allocation of the program is counted (operator new,
// replaced here; the core, loaded with dlopen, uses it too). A golden game is
// played a second time from a state of its own, every pool already grown as
// far as the game grows it, through the core and through runPass alone over
// the core's own doors: both make the same number of allocations.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <new>
#include <string>

#include "demo/demo_file.h"
#include "loaded_core.h"
#include "platform/libretro/core_mixer.h"
#include "platform/libretro/core_platform.h"
#include "platform/libretro/save_state.h"
#include "shell/main_loop.h"
#include "shell/startup.h"
#include "world/world.h"

// The replacements below pair malloc with free themselves.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

// The sanitizers keep operator new for themselves.
#if !defined(__SANITIZE_ADDRESS__) && !defined(__has_feature)
#define ZARNOVA_COUNT_ALLOCATIONS 1
#elif defined(__has_feature)
#if !__has_feature(address_sanitizer)
#define ZARNOVA_COUNT_ALLOCATIONS 1
#endif
#endif

#ifdef ZARNOVA_COUNT_ALLOCATIONS
namespace {
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
  if (counting) ++allocations;
  if (void* p = std::malloc(size != 0 ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  return operator new(size);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}

namespace zarnova::test {
namespace {

TEST(LibretroFrame, AllocatesNothingBeyondThePass) {
  DemoReadResult read =
      readDemoFile((std::filesystem::path(ZARNOVA_SOURCE_DIR) / "tests/golden/life.zdm").string());
  ASSERT_TRUE(read.demo);
  const Demo& demo = *read.demo;
  const DemoInput input(demo);
  Demo start;
  start.seed = demo.seed;
  const std::vector<std::uint8_t> content = encodeDemo(start);
  LoadedCore core(corePath());
  core.options["zarnova_pass_log"] = "off";
  ASSERT_TRUE(core.loadGame(&content));
  constexpr std::uint32_t FROM = 300;
  std::vector<std::uint8_t> state;
  for (std::uint32_t p = 1; p <= demo.passes; ++p) {
    core.run(input.inputAt(p));
    if (p == FROM) state = core.serialize();
  }
  ASSERT_TRUE(core.unserialize(state));
  allocations = 0;
  counting = true;
  for (std::uint32_t p = FROM + 1; p <= demo.passes; ++p)
    core.run(input.inputAt(p));
  counting = false;
  const long throughTheCore = allocations;

  // The same passes, each a runPass and a present alone.
  CorePlatform platform(demo.seed, {});
  CoreMixer mixer([](const std::string&, std::vector<unsigned char>&,
                     std::string&) { return std::string("none"); },
                  [](const std::string&) {});
  auto world = std::make_unique<World>();
  world->platform = &platform;
  world->soundLibrary = &mixer;
  startUp(*world);
  for (std::uint32_t p = 1; p <= demo.passes; ++p)
    runPass(*world, input.inputAt(p));
  std::string why;
  CoreExtras extras;
  ASSERT_TRUE(readSaveState(
      state, *world, extras, [](const CoreExtras&) { return true; }, why))
      << why;
  allocations = 0;
  counting = true;
  for (std::uint32_t p = FROM + 1; p <= demo.passes; ++p) {
    if (runPass(*world, input.inputAt(p)).shown) platform.present(world->screen);
  }
  counting = false;
  const long byThePasses = allocations;
  shutDown(*world);
  EXPECT_EQ(throughTheCore, byThePasses) << "allocations in " << demo.passes - FROM << " frames";
  std::cout << "the passes alone allocate " << byThePasses << " times in " << demo.passes - FROM
            << " frames, the core no more\n";
}

}  // namespace
}  // namespace zarnova::test
#endif
