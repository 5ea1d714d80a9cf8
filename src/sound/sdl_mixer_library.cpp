// The game's sounds over SDL2_mixer. Mix_OpenAudio starts SDL's audio
// subsystem by itself, so a machine without sound never stops the game: it
// only makes every effect silent.
#include "sound/sdl_mixer_library.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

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

std::uint32_t readLe32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

constexpr Sint64 RIFF_HEADER = 12;  // "RIFF", length, "WAVE"
constexpr Sint64 CHUNK_HEADER = 8;  // id, length

enum class SoundFormat { WAV, MP3, OTHER };

// The game's sounds are WAV and MP3 files; every other format the mixer can
// decode (FLAC, Ogg, MOD, MIDI, ...) is refused before it reaches a decoder,
// which keeps their faults out of the game (the FLAC decoder of SDL_mixer 2.6
// leaks on a broken file). MP3 starts with an ID3 tag or a frame sync.
SoundFormat formatOf(SDL_RWops* stream) {
  std::array<unsigned char, RIFF_HEADER> head{};
  const std::size_t got = SDL_RWread(stream, head.data(), 1, head.size());
  if (got == head.size() && std::memcmp(head.data(), "RIFF", 4) == 0 &&
      std::memcmp(head.data() + 8, "WAVE", 4) == 0) {
    return SoundFormat::WAV;
  }
  if (got >= 3 && std::memcmp(head.data(), "ID3", 3) == 0) return SoundFormat::MP3;
  if (got >= 2 && head[0] == 0xFF && (head[1] & 0xE0) == 0xE0) return SoundFormat::MP3;
  return SoundFormat::OTHER;
}

// Checks the chunk whose header starts at `at` against the bytes that follow
// it, and moves `at` to the next chunk (chunks are padded to even lengths).
std::string checkChunk(SDL_RWops* stream, Sint64& at, Sint64 end) {
  std::array<unsigned char, CHUNK_HEADER> header{};
  if (SDL_RWseek(stream, at, RW_SEEK_SET) != at ||
      SDL_RWread(stream, header.data(), 1, header.size()) != header.size()) {
    return "cannot read its chunks";
  }
  const Sint64 length = readLe32(header.data() + 4);
  const Sint64 left = end - at - CHUNK_HEADER;
  at += CHUNK_HEADER + length + (length & 1);
  if (length <= left) return {};
  return "its WAV chunk \"" + std::string(header.begin(), header.begin() + 4) + "\" claims " +
         std::to_string(length) + " bytes, but only " + std::to_string(left) + " follow";
}

// Refuses what is neither WAV nor MP3. SDL allocates each chunk of a WAV file
// at the size its header claims before reading it, so an 80-byte file
// claiming a 4 GiB "data" chunk would reserve 4 GiB: a WAV with a chunk that
// claims more bytes than follow it is refused too. Leaves the stream where it
// was.
std::string checkSoundFile(SDL_RWops* stream) {
  const Sint64 start = SDL_RWtell(stream);
  const Sint64 end = SDL_RWsize(stream);
  if (start < 0 || end < 0) return {};
  std::string problem;
  const SoundFormat format = formatOf(stream);
  if (format == SoundFormat::OTHER) problem = "it is neither a WAV nor an MP3 file";
  if (format == SoundFormat::WAV) {
    Sint64 at = start + RIFF_HEADER;
    while (problem.empty() && at + CHUNK_HEADER <= end) {
      problem = checkChunk(stream, at, end);
    }
  }
  if (SDL_RWseek(stream, start, RW_SEEK_SET) != start && problem.empty()) {
    problem = "cannot seek back to its start";
  }
  return problem;
}

// Decodes a whole WAV or MP3 stream into a chunk, like Mix_LoadWAV, or says
// in one line why not. The stream stays ours and is always closed here:
// SDL_mixer 2.6 forgets to close it when it refuses a file of 4 to 11 bytes,
// which would keep the file open for good.
Mix_Chunk* decodeOrReport(SDL_RWops* stream, const std::string& name) {
  std::string problem = stream == nullptr ? mixerError() : checkSoundFile(stream);
  Mix_Chunk* chunk = nullptr;
  if (problem.empty()) {
    chunk = Mix_LoadWAV_RW(stream, 0);
    if (chunk == nullptr) problem = mixerError();
  }
  if (stream != nullptr) SDL_RWclose(stream);
  if (chunk == nullptr) printLine("zarnova: cannot load " + name + ": " + problem);
  return chunk;
}

}  // namespace

SdlMixerSoundLibrary::~SdlMixerSoundLibrary() {
  close();
}

void SdlMixerSoundLibrary::open(int mixRate, int channels) {
  close();
  silent_ = false;
  ownsAudioSubsystem_ = SDL_WasInit(SDL_INIT_AUDIO) == 0;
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
  SDL_ClearError();
  return keep(decodeOrReport(SDL_RWFromFile(path.c_str(), "rb"), path));
}

SampleHandle SdlMixerSoundLibrary::loadSampleFromMemory(const void* data, std::size_t size,
                                                        const std::string& name) {
  if (silent_) return NO_SAMPLE;
  if (size > static_cast<std::size_t>(SDL_MAX_SINT32)) {
    printLine("zarnova: cannot load " + name + ": too large for a sound");
    return NO_SAMPLE;
  }
  SDL_ClearError();
  return keep(decodeOrReport(SDL_RWFromConstMem(data, static_cast<int>(size)), name));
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
