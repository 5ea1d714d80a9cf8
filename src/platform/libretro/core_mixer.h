// The core's sound library: the six effects decoded by libsndfile (WAV and
// MP3), brought to the mixing rate by libsamplerate, and mixed here into the
// 16-bit stereo the frontend takes, a frame's worth at a time. Its rules are
// those of the desktop's SDL2_mixer library: a fixed number of channels, an
// effect played on the first free one and dropped when none is free, the
// master volume 0..255 over everything sounding, a file that cannot be read
// silent.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "door/sound_library.h"

namespace zarnova {

// The most channels the mixer holds (the game asks for 6).
constexpr int MIXER_MAX_CHANNELS = 8;

// What sounds at this moment: the volume and each channel's sample and place.
// Small and plain, so that a save state can hold it.
struct MixerState {
  std::int32_t volume = 255;
  std::array<std::int16_t, MIXER_MAX_CHANNELS> sample{};  // NO_SAMPLE when free
  std::array<std::uint32_t, MIXER_MAX_CHANNELS> position{};
};

class CoreMixer final : public SoundLibrary {
 public:
  // Reads a file's bytes for loadSample: returns why not, or nothing, and
  // names the file in shownName.
  using ReadFile = std::function<std::string(const std::string& path, std::vector<unsigned char>&,
                                             std::string& shownName)>;
  // Says one line about a file that could not be used.
  using Complain = std::function<void(const std::string& line)>;

  CoreMixer(ReadFile readFile, Complain complain);

  void open(int mixRate, int channels) override;
  void setMasterVolume(int volume) override;
  SampleHandle loadSample(const std::string& path) override;
  void play(SampleHandle sample) override;
  void freeSample(SampleHandle sample) override;
  // The frontend pauses by not running passes: nothing to hold.
  void pauseAll() override {}
  void resumeAll() override {}
  void close() override;

  // The same as loadSample for bytes already read; `name` stands for them.
  SampleHandle loadSampleFromMemory(std::span<const unsigned char> bytes, const std::string& name);

  // Mixes the next frames (stereo pairs) into `out`, which holds 2 per frame.
  void mix(std::span<std::int16_t> out);

  int rate() const { return rate_; }
  const MixerState& state() const { return state_; }
  // Takes a state from a save state; false (and nothing changed) when it
  // names a sample or place this mixer does not have.
  bool restore(const MixerState& state);
  // A decoded sample's frames (stereo pairs), for tests.
  std::span<const std::int16_t> samplesOf(SampleHandle sample) const;

 private:
  ReadFile readFile_;
  Complain complain_;
  int rate_ = 0;
  int channels_ = 0;
  bool open_ = false;
  // Indexed by handle, two values a frame; a freed sample leaves none.
  std::vector<std::vector<std::int16_t>> samples_;
  MixerState state_;
};

}  // namespace zarnova
