// The sound library that really plays: SDL2_mixer, 16-bit stereo output, one
// mixer channel per effect sounding at once. Without an output device it says
// so once and stays silent; every call is then harmless.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "door/sound_library.h"

struct Mix_Chunk;

namespace zarnova {

class SdlMixerSoundLibrary final : public SoundLibrary {
 public:
  SdlMixerSoundLibrary() = default;
  ~SdlMixerSoundLibrary() override;
  SdlMixerSoundLibrary(const SdlMixerSoundLibrary&) = delete;
  SdlMixerSoundLibrary& operator=(const SdlMixerSoundLibrary&) = delete;

  void open(int mixRate, int channels) override;
  void setMasterVolume(int volume) override;
  // WAV or MP3, a regular file within the bounds of base/sound_file.h;
  // anything else gets one line on standard error and no sample.
  SampleHandle loadSample(const std::string& path) override;
  void play(SampleHandle sample) override;
  // Stops the sample where it is playing, then frees it. Handles are never
  // handed out twice, so freeing one twice, or NO_SAMPLE, does nothing.
  void freeSample(SampleHandle sample) override;
  // Every channel held where it is and let go on again (Mix_Pause and
  // Mix_Resume); the device keeps running, mixing silence.
  void pauseAll() override;
  void resumeAll() override;
  void close() override;

  // The same as loadSample for a file already in memory; `name` stands for it
  // in the error line. loadSample and the fuzz target share the rest.
  SampleHandle loadSampleFromMemory(const void* data, std::size_t size, const std::string& name);

  // True between an open that found a device and close.
  bool isOpen() const { return open_; }

 private:
  // A handle for a decoded chunk; NO_SAMPLE for none.
  SampleHandle keep(Mix_Chunk* chunk);
  Mix_Chunk* chunkOf(SampleHandle sample) const;
  void haltChannelsPlaying(const Mix_Chunk* chunk);
  void applyMasterVolume();

  // Indexed by handle; a freed sample leaves nullptr behind.
  std::vector<Mix_Chunk*> chunks_;
  int volume_ = 255;
  bool open_ = false;
  // Open found no device: loads fail quietly, everything else does nothing.
  bool silent_ = false;
  // The mixer started SDL's audio subsystem, so close stops it again.
  bool ownsAudioSubsystem_ = false;
};

}  // namespace zarnova
