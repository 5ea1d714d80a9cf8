// Decoding, resampling and mixing the effects. Mixing follows SDL2_mixer's
// arithmetic, so that the core sounds as loud as the desktop: each channel's
// 16-bit samples scaled by the volume in SDL's 0..128 steps (truncated), then
// added to the output and held within 16 bits.
#include "platform/libretro/core_mixer.h"

#include <samplerate.h>
#include <sndfile.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>

#include "files/file_calls.h"
#include "files/quiet_standard_error.h"
#include "files/sound_file.h"

namespace zarnova {
namespace {

// Turns the bytes of WAV or MP3 files into 16-bit stereo at the mixing rate, and adds what is
// sounding into the output on request. Loading runs checkSoundBytes, decode, resample and
// toStereo16 in that order, then stores the result in samples_, where its index is the handle.
// Playing just writes a handle and a place into a channel of state_; mix reads these channels,
// moves them on and frees those that end. Open must come before loading, which needs its rate, and
// close makes all earlier handles void.
constexpr int GAME_MAX_VOLUME = 255;
constexpr int MIXER_MAX_VOLUME = 128;  // SDL_mixer's MIX_MAX_VOLUME
constexpr int OUTPUT_CHANNELS = 2;

// 0..255 to SDL_mixer's 0..128, to the nearest step, as the desktop does.
int toMixerVolume(int volume) {
  const int clamped = std::clamp(volume, 0, GAME_MAX_VOLUME);
  // Adding half the divisor (127) before dividing rounds to the nearest step: 3 gives (384 + 127)
  // / 255 = 2, where plain division would give 1. Volume 1 still gives 1, so 0 alone falls silent.
  return (clamped * MIXER_MAX_VOLUME + GAME_MAX_VOLUME / 2) / GAME_MAX_VOLUME;
}

// A read-only stream over bytes in memory, for libsndfile's virtual I/O.
struct MemoryStream {
  // Borrowed, not copied: the bytes must outlive the stream.
  std::span<const unsigned char> bytes;
  // Stays within 0 and the size, which streamRead relies on.
  sf_count_t at = 0;
};

sf_count_t streamLength(void* user) {
  return static_cast<sf_count_t>(static_cast<MemoryStream*>(user)->bytes.size());
}
// SEEK_SET is the case left when neither test matches. A target outside the bytes gives -1 and
// leaves the place as it was: in 100 bytes at 90, moving on by 20 is refused and the place stays
// 90. The very end is allowed.
sf_count_t streamSeek(sf_count_t offset, int whence, void* user) {
  auto* s = static_cast<MemoryStream*>(user);
  const auto size = static_cast<sf_count_t>(s->bytes.size());
  sf_count_t to = offset;
  if (whence == SEEK_CUR) to = s->at + offset;
  if (whence == SEEK_END) to = size + offset;
  if (to < 0 || to > size) return -1;
  s->at = to;
  return to;
}
sf_count_t streamRead(void* into, sf_count_t count, void* user) {
  auto* s = static_cast<MemoryStream*>(user);
  const sf_count_t left = static_cast<sf_count_t>(s->bytes.size()) - s->at;
  // Near the end this gives a short count, and at the end 0, which libsndfile takes as the end of
  // the file.
  const sf_count_t n = std::clamp<sf_count_t>(count, 0, left);
  std::memcpy(into, s->bytes.data() + s->at, static_cast<std::size_t>(n));
  s->at += n;
  return n;
}
sf_count_t streamWrite(const void*, sf_count_t, void*) {
  return 0;
}
sf_count_t streamTell(void* user) {
  return static_cast<MemoryStream*>(user)->at;
}

struct Decoded {
  std::vector<float> frames;  // interleaved, `channels` a frame
  int channels = 0;
  int rate = 0;
};

// Decodes a whole WAV or MP3 file to floats, or says why not.
std::string decode(std::span<const unsigned char> bytes, Decoded& out) {
  // The callbacks must stand in the order of SF_VIRTUAL_IO's members: length, seek, read, write,
  // tell.
  SF_VIRTUAL_IO io{streamLength, streamSeek, streamRead, streamWrite, streamTell};
  MemoryStream stream{bytes};
  SF_INFO info{};
  // libsndfile keeps the pointer to the stream, so the stream must live until sf_close.
  SNDFILE* file = sf_open_virtual(&io, SFM_READ, &info, &stream);
  // With no handle to ask, a null one yields the error of the failed open.
  if (file == nullptr) return sf_strerror(nullptr);
  std::string problem;
  // toStereo16 knows just one or two channels, and the later ratio divides by the rate, so neither
  // may be out of range past this point.
  if (info.channels < 1 || info.channels > 2 || info.samplerate < 1000 ||
      info.samplerate > 384000) {
    problem = "it has " + std::to_string(info.channels) + " channels at " +
              std::to_string(info.samplerate) + " Hz";
  } else if (static_cast<double>(info.frames) / info.samplerate > MAX_SOUND_SECONDS) {
    problem = "it plays longer than a sound effect may last";
  } else {
    // An MP3 file's length is only known once decoded: read in blocks.
    constexpr sf_count_t BLOCK = 4096;
    const auto limit = static_cast<sf_count_t>(MAX_SOUND_SECONDS * info.samplerate) + BLOCK;
    out.channels = info.channels;
    out.rate = info.samplerate;
    sf_count_t total = 0;
    for (;;) {
      // Room for a whole block is made before the read. The resize may move the vector, so data()
      // is asked for again after it.
      out.frames.resize(static_cast<std::size_t>((total + BLOCK) * info.channels));
      // Counts frames, not values: a stereo block fills 8192 floats.
      const sf_count_t got = sf_readf_float(file, out.frames.data() + total * info.channels, BLOCK);
      if (got <= 0) break;
      total += got;
      // Checked after each block, so a file whose header understates its length cannot grow the
      // vector without end.
      if (total > limit) {
        problem = "it decodes longer than a sound effect may last";
        break;
      }
    }
    // Cuts off the unused part of the last block.
    out.frames.resize(static_cast<std::size_t>(total * info.channels));
    if (problem.empty() && total == 0) problem = "it holds no sound";
  }
  // The problems above set a text instead of returning, so that the file is closed on those paths
  // too.
  sf_close(file);
  return problem;
}

// Brings the frames to `rate` with libsamplerate; nothing to do at that rate.
std::string resample(Decoded& sound, int rate) {
  if (sound.rate == rate) return {};
  const double ratio = static_cast<double>(rate) / sound.rate;
  const long inFrames = static_cast<long>(sound.frames.size() / sound.channels);
  // The 16 spare frames leave room for rounding: 1000 stereo frames from 22050 to 44100 Hz get
  // (2000 + 16) * 2 = 4032 floats.
  std::vector<float> out(static_cast<std::size_t>((inFrames * ratio + 16) * sound.channels));
  SRC_DATA data{};
  data.data_in = sound.frames.data();
  data.input_frames = inFrames;
  data.data_out = out.data();
  data.output_frames = static_cast<long>(out.size() / sound.channels);
  data.src_ratio = ratio;
  const int error = src_simple(&data, SRC_SINC_MEDIUM_QUALITY, sound.channels);
  if (error != 0) return src_strerror(error);
  // The converter reports how many frames it made; the rest of the buffer is not sound.
  out.resize(static_cast<std::size_t>(data.output_frames_gen * sound.channels));
  // Replaced after success alone: on an error the sound keeps its old frames and rate.
  sound.frames = std::move(out);
  sound.rate = rate;
  return {};
}

// Floats to 16-bit stereo as SDL converts them (scaled by 32767, truncated,
// held within range); a mono sound sounds the same on both sides.
std::vector<std::int16_t> toStereo16(const Decoded& sound) {
  const std::size_t frames = sound.frames.size() / static_cast<std::size_t>(sound.channels);
  std::vector<std::int16_t> out(frames * OUTPUT_CHANNELS);
  auto convert = [](float v) -> std::int16_t {
    // The limits come before the cast, since casting a float beyond the 16-bit range is undefined.
    // Inside them 0.5 gives 16383 and -0.5 gives -16383.
    if (v >= 1.0f) return 32767;
    if (v <= -1.0f) return -32768;
    return static_cast<std::int16_t>(v * 32767.0f);
  };
  for (std::size_t f = 0; f < frames; ++f) {
    const float left = sound.frames[f * static_cast<std::size_t>(sound.channels)];
    const float right = sound.channels == 2 ? sound.frames[f * 2 + 1] : left;
    out[f * 2] = convert(left);
    out[f * 2 + 1] = convert(right);
  }
  return out;
}

}  // namespace

CoreMixer::CoreMixer(ReadFile readFile, Complain complain)
    : readFile_(std::move(readFile)), complain_(std::move(complain)) {
  // A fresh MixerState holds 0 in each channel, which is the handle of the first sample, so the
  // channels must be marked free here.
  state_.sample.fill(static_cast<std::int16_t>(NO_SAMPLE));
}

void CoreMixer::open(int mixRate, int channels) {
  // Samples are stored at the rate they were loaded for, so those of an earlier open are dropped.
  // The master volume is kept.
  close();
  rate_ = mixRate;
  channels_ = std::clamp(channels, 0, MIXER_MAX_CHANNELS);
  open_ = true;
}

void CoreMixer::setMasterVolume(int volume) {
  state_.volume = std::clamp(volume, 0, GAME_MAX_VOLUME);
}

SampleHandle CoreMixer::loadSample(const std::string& path) {
  if (!open_) return NO_SAMPLE;
  std::vector<unsigned char> bytes;
  // Gives the complaint a name even if the reader sets none.
  std::string name = path;
  if (const std::string failure = readFile_(path, bytes, name); !failure.empty()) {
    complain_("zarnova: cannot load " + name + ": " + failure);
    return NO_SAMPLE;
  }
  return loadSampleFromMemory(bytes, name);
}

SampleHandle CoreMixer::loadSampleFromMemory(std::span<const unsigned char> bytes,
                                             const std::string& name) {
  if (!open_) return NO_SAMPLE;
  std::string problem = checkSoundBytes(bytes);
  Decoded sound;
  if (problem.empty()) {
    // Made for MP3 bytes alone, and gone at the end of this block, before a complaint can be made.
    std::optional<QuietStandardError> quiet;
    if (soundFormatOf(bytes) == SoundFormat::MP3) quiet.emplace();
    problem = decode(bytes, sound);
  }
  if (problem.empty()) problem = resample(sound, rate_);
  if (!problem.empty()) {
    complain_("zarnova: cannot load " + name + ": " + problem);
    return NO_SAMPLE;
  }
  // Handles follow the order of loading: the third sample gets 2.
  samples_.push_back(toStereo16(sound));
  return static_cast<SampleHandle>(samples_.size() - 1);
}

// Gives an empty span for an unknown or a freed handle, so callers test for emptiness instead of
// checking the handle. The span holds until the sample is freed or the mixer closed.
std::span<const std::int16_t> CoreMixer::samplesOf(SampleHandle sample) const {
  if (sample < 0 || static_cast<std::size_t>(sample) >= samples_.size()) return {};
  return samples_[static_cast<std::size_t>(sample)];
}

void CoreMixer::play(SampleHandle sample) {
  if (samplesOf(sample).empty()) return;
  for (int c = 0; c < channels_; ++c) {
    // The lowest free channel is taken. The same sample may sound on several channels at once,
    // each with its own place.
    if (state_.sample[static_cast<std::size_t>(c)] != NO_SAMPLE) continue;
    state_.sample[static_cast<std::size_t>(c)] = static_cast<std::int16_t>(sample);
    state_.position[static_cast<std::size_t>(c)] = 0;
    return;
  }
  // Every channel busy: the effect is dropped, as SDL2_mixer drops it.
}

void CoreMixer::freeSample(SampleHandle sample) {
  if (samplesOf(sample).empty()) return;
  for (std::size_t c = 0; c < MIXER_MAX_CHANNELS; ++c) {
    if (state_.sample[c] == sample) state_.sample[c] = static_cast<std::int16_t>(NO_SAMPLE);
  }
  // Emptied rather than erased: erasing would shift the handles of the samples after it.
  samples_[static_cast<std::size_t>(sample)] = {};
}

void CoreMixer::close() {
  state_.sample.fill(static_cast<std::int16_t>(NO_SAMPLE));
  samples_.clear();
  open_ = false;
}

void CoreMixer::mix(std::span<std::int16_t> out) {
  // The channels are added to what is there, so the output must start as silence.
  std::fill(out.begin(), out.end(), std::int16_t{0});
  const int volume = toMixerVolume(state_.volume);
  for (std::size_t c = 0; c < MIXER_MAX_CHANNELS; ++c) {
    if (state_.sample[c] == NO_SAMPLE) continue;
    const std::span<const std::int16_t> sound = samplesOf(state_.sample[c]);
    // Positions count frames, the stored sound counts values, two a frame.
    const std::size_t from = state_.position[c] * std::size_t{OUTPUT_CHANNELS};
    // The inner min keeps the unsigned subtraction from wrapping. With 1000 values, position 400
    // and room for 400 values, from is 800 and count 200: the sound ends in this pass.
    const std::size_t count = std::min(out.size(), sound.size() - std::min(from, sound.size()));
    // SDL mixes nothing at volume 0, but the effect plays on unheard.
    if (volume > 0) {
      for (std::size_t i = 0; i < count; ++i) {
        // The division drops the fraction toward zero: -101 at volume 64 gives -50.
        const int scaled = sound[from + i] * volume / MIXER_MAX_VOLUME;
        // Held after each channel, not once at the end, so the order counts: 30000 + 10000 is held
        // at 32767, and a following -5000 gives 27767.
        out[i] = static_cast<std::int16_t>(std::clamp(out[i] + scaled, -32768, 32767));
      }
    }
    state_.position[c] += static_cast<std::uint32_t>(count / OUTPUT_CHANNELS);
    // Freed in the pass that mixes its last value, so the channel can take a new effect before the
    // next pass.
    if (from + count >= sound.size()) state_.sample[c] = static_cast<std::int16_t>(NO_SAMPLE);
  }
}

// Everything is checked before state_ is assigned. Handles are plain indices, so a state fits only
// a mixer that loaded its samples in the same order.
bool CoreMixer::restore(const MixerState& state) {
  if (state.volume < 0 || state.volume > GAME_MAX_VOLUME) return false;
  for (std::size_t c = 0; c < MIXER_MAX_CHANNELS; ++c) {
    if (state.sample[c] == NO_SAMPLE) continue;
    const std::span<const std::int16_t> sound = samplesOf(state.sample[c]);
    // A channel beyond those opened must be free. A place exactly at the end is accepted: mix then
    // adds nothing and frees the channel.
    if (static_cast<int>(c) >= channels_ || sound.empty() ||
        state.position[c] * std::size_t{OUTPUT_CHANNELS} > sound.size()) {
      return false;
    }
  }
  state_ = state;
  return true;
}

}  // namespace zarnova
