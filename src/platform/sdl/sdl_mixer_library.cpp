// The game's sounds over SDL2_mixer. Mix_OpenAudio starts SDL's audio
// subsystem by itself, so a machine without sound never stops the game: it
// only makes every effect silent.
#include "platform/sdl/sdl_mixer_library.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <unistd.h>
#ifdef ZARNOVA_QUIET_ALSA
#include <alsa/asoundlib.h>
#endif

#include <algorithm>
#include <climits>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "files/file_calls.h"
#include "files/quiet_standard_error.h"
#include "files/sound_file.h"
#include "files/whole_file.h"

namespace zarnova {
namespace {

constexpr int OUTPUT_CHANNELS = 2;  // stereo
constexpr int MIX_CHUNK_FRAMES = 1024;
constexpr int GAME_MAX_VOLUME = 255;

void printLine(const std::string& line) {
  std::fputs((line + "\n").c_str(), stderr);
}

std::string mixerError() {
  const char* error = Mix_GetError();
  return (error != nullptr && *error != '\0') ? error : "unknown error";
}

// 0..255 to 0..MIX_MAX_VOLUME, to the nearest step: 0 stays silent, 255 is
// full, and every other volume is heard.
int toMixerVolume(int volume) {
  const int clamped = std::clamp(volume, 0, GAME_MAX_VOLUME);
  return (clamped * MIX_MAX_VOLUME + GAME_MAX_VOLUME / 2) / GAME_MAX_VOLUME;
}

// How long a decoded chunk plays at the mixer's output format.
double chunkSeconds(const Mix_Chunk* chunk) {
  int rate = 0;
  Uint16 format = 0;
  int channels = 0;
  if (Mix_QuerySpec(&rate, &format, &channels) == 0 || rate <= 0 || channels <= 0) return 0;
  const double bytesPerSecond =
      static_cast<double>(rate) * channels * (SDL_AUDIO_BITSIZE(format) / CHAR_BIT);
  return chunk->alen / bytesPerSecond;
}

// The headers of an MP3 file may announce less than the decoder then finds
// (it skips what it cannot read and goes on): what was decoded is checked
// against the same bound, with a second to spare for the resampler.
constexpr double DECODED_SLACK_SECONDS = 1.0;

// Decodes a whole WAV or MP3 file into a chunk, like Mix_LoadWAV, or says in
// one line why not. The stream over the bytes is ours and closed here.
Mix_Chunk* decodeOrReport(std::span<const unsigned char> bytes, const std::string& name) {
  std::string problem = checkSoundBytes(bytes);
  Mix_Chunk* chunk = nullptr;
  if (problem.empty()) {
    SDL_ClearError();
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (stream == nullptr) problem = mixerError();
    if (stream != nullptr) {
      {
        std::optional<QuietStandardError> quiet;
        if (soundFormatOf(bytes) == SoundFormat::MP3) quiet.emplace();
        chunk = Mix_LoadWAV_RW(stream, 0);
      }
      SDL_RWclose(stream);
      if (chunk == nullptr) problem = mixerError();
    }
  }
  if (chunk != nullptr && chunkSeconds(chunk) > MAX_SOUND_SECONDS + DECODED_SLACK_SECONDS) {
    problem = "it decodes to " + std::to_string(static_cast<int>(chunkSeconds(chunk))) +
              " s, longer than a sound effect may last";
    Mix_FreeChunk(chunk);
    chunk = nullptr;
  }
  if (chunk == nullptr) printLine("zarnova: cannot load " + name + ": " + problem);
  return chunk;
}

// Reads a sound file whole, refusing at once what is not a regular file or
// is larger than any sound effect needs.
std::string readSoundFile(const std::string& path, std::vector<unsigned char>& bytes) {
  return readWholeFile(path, MAX_SOUND_FILE_BYTES, checkSoundFileSize, bytes);
}

#ifdef ZARNOVA_QUIET_ALSA
void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}
#endif

// ALSA's library prints its own complaints on standard error when there is
// no sound card ("ALSA lib confmisc.c:855:(parse_card) cannot find card '0'",
// eight lines of them); the game says it once, in its own words. They are
// silenced for the rest of the run.
void quietSoundSystem() {
#ifdef ZARNOVA_QUIET_ALSA
  snd_lib_error_set_handler(ignoreAlsaError);
#endif
}

}  // namespace

SdlMixerSoundLibrary::~SdlMixerSoundLibrary() {
  close();
}

void SdlMixerSoundLibrary::open(int mixRate, int channels) {
  close();
  silent_ = false;
  ownsAudioSubsystem_ = SDL_WasInit(SDL_INIT_AUDIO) == 0;
  quietSoundSystem();
  Mix_Init(MIX_INIT_MP3);
  if (Mix_OpenAudio(mixRate, MIX_DEFAULT_FORMAT, OUTPUT_CHANNELS, MIX_CHUNK_FRAMES) != 0) {
    printLine("zarnova: no sound device (" + mixerError() + "); playing in silence");
    Mix_Quit();
    if (ownsAudioSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    ownsAudioSubsystem_ = false;
    silent_ = true;
    return;
  }
  Mix_AllocateChannels(channels);
  open_ = true;
  applyMasterVolume();
}

void SdlMixerSoundLibrary::setMasterVolume(int volume) {
  volume_ = std::clamp(volume, 0, GAME_MAX_VOLUME);
  applyMasterVolume();
}

void SdlMixerSoundLibrary::applyMasterVolume() {
  if (open_) Mix_MasterVolume(toMixerVolume(volume_));
}

SampleHandle SdlMixerSoundLibrary::loadSample(const std::string& path) {
  if (silent_) return NO_SAMPLE;
  std::vector<unsigned char> bytes;
  if (const std::string failure = readSoundFile(path, bytes); !failure.empty()) {
    printLine("zarnova: cannot load " + path + ": " + failure);
    return NO_SAMPLE;
  }
  return loadSampleFromMemory(bytes.data(), bytes.size(), path);
}

SampleHandle SdlMixerSoundLibrary::loadSampleFromMemory(const void* data, std::size_t size,
                                                        const std::string& name) {
  if (silent_) return NO_SAMPLE;
  // Larger than any sound file may be, and than SDL's int-sized streams.
  if (const std::string problem = checkSoundFileSize(size); !problem.empty()) {
    printLine("zarnova: cannot load " + name + ": " + problem);
    return NO_SAMPLE;
  }
  return keep(decodeOrReport({static_cast<const unsigned char*>(data), size}, name));
}

SampleHandle SdlMixerSoundLibrary::keep(Mix_Chunk* chunk) {
  if (chunk == nullptr) return NO_SAMPLE;
  chunks_.push_back(chunk);
  return static_cast<SampleHandle>(chunks_.size() - 1);
}

Mix_Chunk* SdlMixerSoundLibrary::chunkOf(SampleHandle sample) const {
  if (sample < 0 || static_cast<std::size_t>(sample) >= chunks_.size()) return nullptr;
  return chunks_[static_cast<std::size_t>(sample)];
}

void SdlMixerSoundLibrary::play(SampleHandle sample) {
  Mix_Chunk* chunk = chunkOf(sample);
  // With every channel busy the mixer refuses: the effect is simply dropped.
  if (chunk != nullptr) Mix_PlayChannel(-1, chunk, 0);
}

void SdlMixerSoundLibrary::pauseAll() {
  if (open_) Mix_Pause(-1);
}

void SdlMixerSoundLibrary::resumeAll() {
  if (open_) Mix_Resume(-1);
}

void SdlMixerSoundLibrary::haltChannelsPlaying(const Mix_Chunk* chunk) {
  const int channels = Mix_AllocateChannels(-1);
  for (int channel = 0; channel < channels; ++channel) {
    if (Mix_GetChunk(channel) == chunk) Mix_HaltChannel(channel);
  }
}

void SdlMixerSoundLibrary::freeSample(SampleHandle sample) {
  Mix_Chunk* chunk = chunkOf(sample);
  if (chunk == nullptr) return;
  haltChannelsPlaying(chunk);
  Mix_FreeChunk(chunk);
  chunks_[static_cast<std::size_t>(sample)] = nullptr;
}

void SdlMixerSoundLibrary::close() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  for (SampleHandle sample = 0; sample < static_cast<SampleHandle>(chunks_.size()); ++sample) {
    freeSample(sample);
  }
  Mix_CloseAudio();
  Mix_Quit();
  if (ownsAudioSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  ownsAudioSubsystem_ = false;
  open_ = false;
}

}  // namespace zarnova
