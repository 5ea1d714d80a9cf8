// How long a sound file plays, read from its headers before any decoding:
// MP3 files frame by frame in every MPEG version and layer, past tags, gaps
// and free-format frames; WAV files from their format and data chunks. The
// game's own sounds agree with what the decoder makes of them.
#include "files/sound_file.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "byte_writer.h"

namespace zarnova {
namespace {

namespace fs = std::filesystem;
using test::Bytes;
using test::put16;
using test::put32;
using test::putText;

constexpr double NO_LIMIT = 1e9;

// ---- MP3 frames made by hand ----------------------------------------------

struct FrameKind {
  const char* name;
  unsigned char header[3];  // the first three header bytes
  std::size_t length;       // bytes, without padding
  int samples;
  int rate;
};

// Header bytes: FF, then version, layer and no CRC, then bit rate and sample
// rate indexes. Lengths by the standard's formula, rounded down.
const FrameKind FRAME_KINDS[] = {
    {"MPEG-1 layer III, 128 kbit/s, 44100 Hz", {0xFF, 0xFB, 0x90}, 417, 1152, 44100},
    {"MPEG-2 layer III, 64 kbit/s, 22050 Hz", {0xFF, 0xF3, 0x80}, 208, 576, 22050},
    {"MPEG-2.5 layer III, 8 kbit/s, 8000 Hz", {0xFF, 0xE3, 0x18}, 72, 576, 8000},
    {"MPEG-1 layer II, 192 kbit/s, 48000 Hz", {0xFF, 0xFD, 0xA4}, 576, 1152, 48000},
    {"MPEG-1 layer I, 384 kbit/s, 32000 Hz", {0xFF, 0xFF, 0xC8}, 576, 384, 32000},
    {"MPEG-2 layer I, 32 kbit/s, 16000 Hz", {0xFF, 0xF7, 0x18}, 96, 384, 16000},
};

// What reads as an MPEG-1 layer III header wherever it is met.
constexpr unsigned char FALSE_HEADER[4] = {0xFF, 0xFB, 0x10, 0x00};

// `count` frames of the kind, every other one padded (a layer I pad is a
// 4-byte slot). Their bodies are false headers over and over, the last one
// running into the next frame, so that a walk which lands inside a frame,
// having got a length wrong, counts too much.
Bytes mp3Frames(const FrameKind& kind, int count) {
  const bool layerOne = kind.samples == 384;
  Bytes out;
  for (int i = 0; i < count; ++i) {
    const bool padded = i % 2 == 1;
    const std::size_t length = kind.length + (padded ? (layerOne ? 4 : 1) : 0);
    const std::size_t start = out.size();
    for (std::size_t j = 0; j < length; ++j)
      out.push_back(FALSE_HEADER[(j + 3 + 4 - length % 4) % 4]);
    out[start] = kind.header[0];
    out[start + 1] = kind.header[1];
    out[start + 2] = static_cast<unsigned char>(kind.header[2] | (padded ? 0x02 : 0));
    out[start + 3] = 0xC0;  // mono
  }
  return out;
}

double framesSeconds(const FrameKind& kind, int count) {
  return static_cast<double>(count) * kind.samples / kind.rate;
}

TEST(SoundFileMp3, EveryVersionAndLayerCountsItsFrames) {
  for (const FrameKind& kind : FRAME_KINDS) {
    SCOPED_TRACE(kind.name);
    for (int count : {1, 2, 37, 400}) {
      const Bytes bytes = mp3Frames(kind, count);
      EXPECT_EQ(soundFormatOf(bytes), SoundFormat::MP3);
      EXPECT_NEAR(soundSeconds(bytes, NO_LIMIT), framesSeconds(kind, count), 1e-9) << count;
    }
  }
}

// The decoder skips an ID3 tag whole and looks past bytes that are no frame
// for the next frame sync: a sync inside the tag counts for nothing, and
// frames after a gap all count.
TEST(SoundFileMp3, TagsAndGapsAddNoTimeAndHideNoFrames) {
  const FrameKind& kind = FRAME_KINDS[0];
  const Bytes frames = mp3Frames(kind, 100);

  Bytes tagged = {'I', 'D', '3', 4, 0, 0, 0, 0, 1, 0};  // a 128-byte tag
  Bytes tag(128, 0);
  tag[10] = 0xFF;  // what would be a frame header, inside the tag
  tag[11] = 0xFB;
  tag[12] = 0x10;
  tagged.insert(tagged.end(), tag.begin(), tag.end());
  tagged.insert(tagged.end(), frames.begin(), frames.end());

  const std::size_t half = 50 * kind.length + 25;  // every other frame is padded
  Bytes gapped(frames.begin(), frames.begin() + static_cast<std::ptrdiff_t>(half));
  gapped.insert(gapped.end(), 777, 0x00);
  gapped.insert(gapped.end(), frames.begin() + static_cast<std::ptrdiff_t>(half), frames.end());

  Bytes tail = frames;
  tail.insert(tail.end(), {'T', 'A', 'G'});
  tail.resize(tail.size() + 125, ' ');

  const double expected = framesSeconds(kind, 100);
  EXPECT_NEAR(soundSeconds(tagged, NO_LIMIT), expected, 1e-9) << "ID3v2 tag in front";
  EXPECT_NEAR(soundSeconds(gapped, NO_LIMIT), expected, 1e-9) << "777 bytes between frames";
  EXPECT_NEAR(soundSeconds(tail, NO_LIMIT), expected, 1e-9) << "ID3v1 tag at the end";
}

// A free-format frame (bit-rate index 0) does not say its length: it runs to
// the next header like it.
TEST(SoundFileMp3, FreeFormatFramesRunToTheNextHeader) {
  FrameKind kind = FRAME_KINDS[0];
  kind.header[2] = 0x00;
  kind.length = 300;
  EXPECT_NEAR(soundSeconds(mp3Frames(kind, 90), NO_LIMIT), framesSeconds(kind, 90), 1e-9);
}

// ---- WAV headers ----------------------------------------------------------

struct WavCase {
  const char* name;
  std::uint32_t tag;
  std::uint32_t channels;
  std::uint32_t rate;
  std::uint32_t blockAlign;
  std::uint32_t bits;
  std::uint32_t samplesPerBlock;  // ADPCM only, else 0
  std::uint32_t dataBytes;
  double seconds;  // negative: the headers do not tell
};

const WavCase WAV_CASES[] = {
    {"16-bit stereo PCM", 1, 2, 44100, 4, 16, 0, 44100 * 4 * 2, 2.0},
    {"8-bit mono PCM", 1, 1, 8000, 1, 8, 0, 8000 * 3, 3.0},
    {"32-bit float mono", 3, 1, 22050, 4, 32, 0, 22050 * 4 / 2, 0.5},
    {"mu-law", 7, 1, 8000, 1, 8, 0, 4000, 0.5},
    // 10 whole blocks and a part of one, 505 frames each.
    {"IMA ADPCM", 0x11, 1, 22050, 256, 4, 505, 256 * 10 + 40, 11 * 505 / 22050.0},
    {"MS ADPCM", 2, 1, 11025, 256, 4, 500, 256 * 4, 4 * 500 / 11025.0},
    {"extensible PCM", 0xFFFE, 2, 48000, 4, 16, 0, 48000 * 4, 1.0},
    {"MPEG inside a WAV", 0x55, 1, 44100, 1, 0, 0, 10000, -1},
    {"sample rate 0", 1, 1, 0, 2, 16, 0, 1000, -1},
};

Bytes wavWith(const WavCase& c) {
  const bool adpcm = c.samplesPerBlock != 0;
  const bool extensible = c.tag == 0xFFFE;
  const std::uint32_t fmtLength = extensible ? 40 : (adpcm ? 20 : 16);
  Bytes out;
  putText(out, "RIFF");
  put32(out, 4 + 8 + fmtLength + 8 + c.dataBytes);
  putText(out, "WAVEfmt ");
  put32(out, fmtLength);
  put16(out, c.tag);
  put16(out, c.channels);
  put32(out, c.rate);
  put32(out, c.rate * c.blockAlign);
  put16(out, c.blockAlign);
  put16(out, c.bits);
  if (adpcm) {
    put16(out, 2);
    put16(out, c.samplesPerBlock);
  }
  if (extensible) {
    put16(out, 22);
    put16(out, c.bits);
    put32(out, 3);  // front left and right
    put16(out, 1);  // the GUID of PCM starts with its tag
    out.resize(out.size() + 14, 0);
  }
  putText(out, "data");
  put32(out, c.dataBytes);
  out.resize(out.size() + c.dataBytes, 0);
  return out;
}

TEST(SoundFileWav, TheFormatAndDataChunksTellHowLongItPlays) {
  for (const WavCase& c : WAV_CASES) {
    SCOPED_TRACE(c.name);
    const Bytes bytes = wavWith(c);
    ASSERT_EQ(soundFormatOf(bytes), SoundFormat::WAV);
    if (c.seconds < 0) {
      EXPECT_LT(soundSeconds(bytes, NO_LIMIT), 0);
    } else {
      EXPECT_NEAR(soundSeconds(bytes, NO_LIMIT), c.seconds, 1e-9);
    }
  }
}

TEST(SoundFileBounds, SizeAndLengthAreRefusedJustPastTheirBounds) {
  EXPECT_EQ(checkSoundFileSize(MAX_SOUND_FILE_BYTES), "");
  EXPECT_NE(checkSoundFileSize(MAX_SOUND_FILE_BYTES + 1), "");
  const FrameKind& kind = FRAME_KINDS[2];  // 72 ms a frame
  const int frames = static_cast<int>(MAX_SOUND_SECONDS / framesSeconds(kind, 1));
  EXPECT_EQ(checkSoundBytes(mp3Frames(kind, frames)), "");
  EXPECT_NE(checkSoundBytes(mp3Frames(kind, frames + 1)).find("plays for more than 30 s"),
            std::string::npos);
  WavCase wav = WAV_CASES[1];
  wav.dataBytes = static_cast<std::uint32_t>(MAX_SOUND_SECONDS) * wav.rate;
  EXPECT_EQ(checkSoundBytes(wavWith(wav)), "");
  wav.dataBytes += 1;
  EXPECT_NE(checkSoundBytes(wavWith(wav)), "");
}

// ---- the game's own sounds --------------------------------------------------

Bytes readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The MP3s carry an encoder tag (one silent frame) and the encoder's delay
// and padding, which the decoder leaves out: a few frames at most.
constexpr double AGREEMENT_SECONDS = 0.1;

TEST(SoundFileAssets, HeadersAgreeWithWhatTheDecoderMakes) {
  const fs::path folder = fs::path(ZARNOVA_SOURCE_DIR) / "assets" / "hangok";
  if (!fs::is_directory(folder)) GTEST_SKIP() << "no " << folder;
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  constexpr int RATE = 44000;
  constexpr int BYTES_PER_FRAME = 4;  // 16-bit stereo
  ASSERT_EQ(Mix_OpenAudio(RATE, AUDIO_S16LSB, 2, 1024), 0) << Mix_GetError();
  int files = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    SCOPED_TRACE(entry.path().filename().string());
    const Bytes bytes = readFile(entry.path());
    Mix_Chunk* chunk = Mix_LoadWAV(entry.path().c_str());
    ASSERT_NE(chunk, nullptr) << Mix_GetError();
    const double decoded = static_cast<double>(chunk->alen) / (RATE * BYTES_PER_FRAME);
    Mix_FreeChunk(chunk);
    EXPECT_NEAR(soundSeconds(bytes, NO_LIMIT), decoded, AGREEMENT_SECONDS);
    EXPECT_EQ(checkSoundBytes(bytes), "");
    ++files;
  }
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  EXPECT_EQ(files, 6);
}

}  // namespace
}  // namespace zarnova
