// The core's mixer keeps the desktop's rules: six channels, an effect on the
// first free one and dropped when none is free, the master volume over all
// that sounds, SDL2_mixer's arithmetic, a file that cannot be read silent;
// and it decodes the game's six effects as loud and as long as the desktop.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iostream>
#include <numeric>
#include <string>
#include <vector>

#include "base/crc32.h"
#include "files/whole_file.h"
#include "platform/libretro/core_mixer.h"
#include "play/sounds.h"
#ifdef ZARNOVA_WITH_SDL_MIXER
#include <SDL.h>
#include <SDL_mixer.h>
#endif

namespace zarnova {
namespace {

// A 16-bit mono WAV of `frames` samples all at `level`, at `rate`.
std::vector<unsigned char> flatWav(int frames, std::int16_t level, int rate = 44000) {
  std::vector<unsigned char> b;
  auto u32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
      b.push_back(static_cast<unsigned char>(v >> (8 * i)));
  };
  auto u16 = [&](std::uint16_t v) {
    b.push_back(static_cast<unsigned char>(v));
    b.push_back(static_cast<unsigned char>(v >> 8));
  };
  const std::uint32_t data = static_cast<std::uint32_t>(frames) * 2;
  b.insert(b.end(), {'R', 'I', 'F', 'F'});
  u32(36 + data);
  b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  u32(16);
  u16(1);
  u16(1);
  u32(static_cast<std::uint32_t>(rate));
  u32(static_cast<std::uint32_t>(rate) * 2);
  u16(2);
  u16(16);
  b.insert(b.end(), {'d', 'a', 't', 'a'});
  u32(data);
  for (int i = 0; i < frames; ++i)
    u16(static_cast<std::uint16_t>(level));
  return b;
}

struct Mixer {
  std::vector<std::string> lines;
  CoreMixer mixer{[](const std::string&, std::vector<unsigned char>&, std::string&) {
                    return std::string("no such file");
                  },
                  [this](const std::string& line) { lines.push_back(line); }};
  Mixer() { mixer.open(44000, SOUND_CHANNELS); }
  std::vector<std::int16_t> mix(int frames) {
    std::vector<std::int16_t> out(static_cast<std::size_t>(frames) * 2);
    mixer.mix(out);
    return out;
  }
};

TEST(LibretroMixer, SixAtOnceAndTheSeventhDropped) {
  Mixer m;
  const auto wav = flatWav(1000, 1000);
  const SampleHandle s = m.mixer.loadSampleFromMemory(wav, "flat");
  ASSERT_NE(s, NO_SAMPLE);
  m.mixer.setMasterVolume(255);
  for (int i = 0; i < 7; ++i)
    m.mixer.play(s);
  // Six at full volume: 6 x 1000 x 32767 / 32768, truncated, scaled by 128/128.
  const std::int16_t one = static_cast<std::int16_t>(1000.0f / 32768.0f * 32767.0f);
  EXPECT_EQ(m.mix(10)[0], 6 * one);
  // Once they end, a new one plays alone.
  m.mix(990);
  EXPECT_EQ(m.mix(1)[0], 0);
  m.mixer.play(s);
  EXPECT_EQ(m.mix(1)[1], one);
}

TEST(LibretroMixer, TheVolumeScalesAllThatSoundsInSdlsSteps) {
  struct Case {
    int volume;
    int mixerVolume;  // SDL's 0..128
  };
  for (const Case c : {Case{0, 0}, Case{1, 1}, Case{50, 25}, Case{128, 64}, Case{255, 128}}) {
    Mixer m;
    const auto wav = flatWav(100, 20000);
    const SampleHandle s = m.mixer.loadSampleFromMemory(wav, "flat");
    m.mixer.play(s);
    m.mixer.setMasterVolume(c.volume);  // also over what already sounds
    const std::int16_t full = static_cast<std::int16_t>(20000.0f / 32768.0f * 32767.0f);
    EXPECT_EQ(m.mix(1)[0], full * c.mixerVolume / 128) << "volume " << c.volume;
  }
}

TEST(LibretroMixer, LoudSoundsAddUpToTheEdgeAndNoFurther) {
  Mixer m;
  const auto loud = flatWav(10, 30000);
  const auto quiet = flatWav(10, -30000);
  const SampleHandle a = m.mixer.loadSampleFromMemory(loud, "loud");
  m.mixer.setMasterVolume(255);
  m.mixer.play(a);
  m.mixer.play(a);
  EXPECT_EQ(m.mix(1)[0], 32767);
  Mixer n;
  const SampleHandle b = n.mixer.loadSampleFromMemory(quiet, "quiet");
  n.mixer.setMasterVolume(255);
  n.mixer.play(b);
  n.mixer.play(b);
  EXPECT_EQ(n.mix(1)[0], -32768);
}

TEST(LibretroMixer, WhatCannotBeReadIsSilentWithOneLine) {
  Mixer m;
  EXPECT_EQ(m.mixer.loadSample("hangok/nothing.wav"), NO_SAMPLE);
  const std::vector<unsigned char> junk = {'R', 'I', 'F', 'F', 1, 2, 3};
  EXPECT_EQ(m.mixer.loadSampleFromMemory(junk, "junk.wav"), NO_SAMPLE);
  ASSERT_EQ(m.lines.size(), 2u);
  EXPECT_NE(m.lines[0].find("hangok/nothing.wav"), std::string::npos);
  EXPECT_NE(m.lines[1].find("junk.wav"), std::string::npos);
  m.mixer.play(NO_SAMPLE);
  for (std::int16_t v : m.mix(100))
    EXPECT_EQ(v, 0);
}

TEST(LibretroMixer, RefusesAStateNamingSoundsItDoesNotHold) {
  Mixer m;
  const auto wav = flatWav(100, 100);
  const SampleHandle s = m.mixer.loadSampleFromMemory(wav, "flat");
  MixerState state = m.mixer.state();
  state.sample[0] = static_cast<std::int16_t>(s + 1);
  EXPECT_FALSE(m.mixer.restore(state));
  state.sample[0] = static_cast<std::int16_t>(s);
  state.position[0] = 101;
  EXPECT_FALSE(m.mixer.restore(state));
  state.position[0] = 50;
  EXPECT_TRUE(m.mixer.restore(state));
}

double rmsOf(std::span<const std::int16_t> samples) {
  double sum = 0;
  for (std::int16_t v : samples)
    sum += static_cast<double>(v) * v;
  return std::sqrt(sum / static_cast<double>(samples.size()));
}

#ifdef ZARNOVA_WITH_SDL_MIXER
// Each of the game's six effects, decoded by the core (libsndfile and
// libsamplerate) and by the desktop (SDL2_mixer over SDL's disk driver, at
// 44000 Hz stereo): as long within 20 ms (the desktop's decoder ends the
// 5-second saucer siren 12.5 ms early, in its silent fade), and as loud
// within 1 %.
TEST(LibretroMixer, DecodesTheEffectsAsTheDesktopDoes) {
  SDL_setenv("SDL_AUDIODRIVER", "disk", 1);
  const std::string disk = std::string(ZARNOVA_TEST_OUT) + "/disk-audio.raw";
  SDL_setenv("SDL_DISKAUDIOFILE", disk.c_str(), 1);
  ASSERT_EQ(Mix_OpenAudio(SOUND_MIX_RATE, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
  Mixer m;
  for (int id = 0; id < SOUND_COUNT; ++id) {
    const std::string path =
        std::string(ZARNOVA_SOURCE_DIR) + "/assets/" + soundPath(static_cast<SoundId>(id));
    std::vector<unsigned char> bytes;
    ASSERT_EQ(readWholeFile(path, 1 << 23, {}, bytes), "");
    const SampleHandle core = m.mixer.loadSampleFromMemory(bytes, path);
    ASSERT_NE(core, NO_SAMPLE) << path;
    const std::span<const std::int16_t> ours = m.mixer.samplesOf(core);
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    ASSERT_NE(chunk, nullptr) << Mix_GetError();
    const std::span<const std::int16_t> theirs(reinterpret_cast<const std::int16_t*>(chunk->abuf),
                                               chunk->alen / 2);
    const double frameDifference =
        std::abs(static_cast<double>(ours.size()) - static_cast<double>(theirs.size())) / 2;
    EXPECT_LT(frameDifference, 44.0 * 20)
        << path << ": " << ours.size() << " against " << theirs.size();
    EXPECT_NEAR(rmsOf(ours) / rmsOf(theirs), 1.0, 0.01) << path;
    std::cout << soundPath(static_cast<SoundId>(id)) << ": " << ours.size() / 2 << " against "
              << theirs.size() / 2 << " frames, loudness " << rmsOf(ours) / rmsOf(theirs)
              << " of the desktop's\n";
    Mix_FreeChunk(chunk);
  }
  Mix_CloseAudio();
}
#endif

}  // namespace
}  // namespace zarnova

namespace zarnova {
namespace {

// The states' checksum, taken eight bytes at a time, is zip's CRC-32 at every
// length and alignment, as a byte at a time gives it.
TEST(LibretroStateChecksum, IsZipsCrc32AtEveryLengthAndAlignment) {
  const std::string check = "123456789";
  EXPECT_EQ(crc32Of({reinterpret_cast<const std::uint8_t*>(check.data()), check.size()}),
            0xCBF43926u);
  std::vector<std::uint8_t> bytes(64);
  for (std::size_t i = 0; i < bytes.size(); ++i)
    bytes[i] = static_cast<std::uint8_t>(i * 37 + 11);
  for (std::size_t from = 0; from < 8; ++from) {
    for (std::size_t length = 0; from + length <= bytes.size(); ++length) {
      std::uint32_t crc = 0xFFFFFFFFu;
      for (std::size_t i = from; i < from + length; ++i) {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit)
          crc = (crc & 1u) != 0 ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
      }
      EXPECT_EQ(crc32Of(std::span(bytes).subspan(from, length)), crc ^ 0xFFFFFFFFu)
          << from << "+" << length;
    }
  }
}

}  // namespace
}  // namespace zarnova
