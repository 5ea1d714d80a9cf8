// Fuzzes sound loading: any bytes go through the same path as the game's WAV
// and MP3 files, with SDL's dummy audio driver behind an opened library. A
// decoded sample is freed again at once.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/sdl/sdl_mixer_library.h"

namespace {

constexpr int MIX_RATE = 44000;
constexpr int CHANNELS = 6;

zarnova::SdlMixerSoundLibrary* library = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  library = new zarnova::SdlMixerSoundLibrary();
  library->open(MIX_RATE, CHANNELS);
  if (!library->isOpen()) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const zarnova::SampleHandle sample = library->loadSampleFromMemory(data, size, "fuzz input");
  library->freeSample(sample);
  return 0;
}
