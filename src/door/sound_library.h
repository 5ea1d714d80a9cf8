// The game's one door to the sound hardware: the eight operations it makes of
// its sound library. SdlMixerSoundLibrary plays for real; RecordingSoundLibrary
// writes down every call for tests and the simulator.
#pragma once

#include <string>

namespace zarnova {

using SampleHandle = int;
constexpr SampleHandle NO_SAMPLE = -1;

class SoundLibrary {
 public:
  virtual ~SoundLibrary() = default;

  virtual void open(int mixRate, int channels) = 0;
  // 0 is silent, 255 full; applies to every effect played from now on.
  virtual void setMasterVolume(int volume) = 0;
  // A decoded sample, or NO_SAMPLE when the file cannot be read.
  virtual SampleHandle loadSample(const std::string& path) = 0;
  // Starts the sample on any free channel and returns at once; playing
  // NO_SAMPLE, or with every channel busy, does nothing.
  virtual void play(SampleHandle sample) = 0;
  virtual void freeSample(SampleHandle sample) = 0;
  // Holds every effect where it is, for a pause, and lets them go on from
  // there. No pass runs in between, so nothing new is played meanwhile.
  virtual void pauseAll() = 0;
  virtual void resumeAll() = 0;
  virtual void close() = 0;
};

}  // namespace zarnova
