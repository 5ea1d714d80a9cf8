// The SDL2_mixer sound library against a real mixer: SDL's disk audio driver
// writes what would have been heard to a file, so the tests measure whether a
// sample sounded, how loud, and that a machine without sound stays quiet.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdl/sdl_mixer_library.h"

namespace zarnova {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

constexpr int MIX_RATE = 44000;  // what the game asks for
constexpr int CHANNELS = 6;
constexpr int FULL_VOLUME = 255;
constexpr double PI = 3.14159265358979323846;
constexpr int TONE_HZ = 440;
constexpr double TONE_SECONDS = 0.2;
constexpr std::int16_t TONE_AMPLITUDE = 8000;
// Long enough that six of them are still sounding when the seventh comes.
constexpr double HOLD_SECONDS = 1.0;
constexpr std::int16_t HOLD_LEVEL = 1000;
// Milliseconds the disk driver waits per buffer: faster than real time.
constexpr const char* DISK_DELAY_MS = "2";
constexpr Uint32 DRAIN_LIMIT_MS = 10000;
constexpr Uint32 FLUSH_MS = 50;

using Frames = std::vector<std::int16_t>;  // interleaved left, right

// A 16-bit stereo WAV file of the given frames.
void writeWav(const fs::path& path, const Frames& samples, int rate) {
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * sizeof(std::int16_t));
  std::ofstream out(path, std::ios::binary);
  auto put32 = [&out](std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
      out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  auto put16 = [&out](std::uint32_t v) {
    out.put(static_cast<char>(v & 0xFF));
    out.put(static_cast<char>((v >> 8) & 0xFF));
  };
  constexpr std::uint32_t STEREO = 2;
  constexpr std::uint32_t BLOCK = STEREO * sizeof(std::int16_t);
  out.write("RIFF", 4);
  put32(36 + dataBytes);
  out.write("WAVEfmt ", 8);
  put32(16);
  put16(1);  // PCM
  put16(STEREO);
  put32(static_cast<std::uint32_t>(rate));
  put32(static_cast<std::uint32_t>(rate) * BLOCK);
  put16(BLOCK);
  put16(16);
  out.write("data", 4);
  put32(dataBytes);
  for (std::int16_t s : samples)
    put16(static_cast<std::uint16_t>(s));
}

Frames sine(double seconds, int rate) {
  const int frames = static_cast<int>(seconds * rate);
  Frames samples;
  for (int i = 0; i < frames; ++i) {
    const auto s = static_cast<std::int16_t>(
        std::lround(TONE_AMPLITUDE * std::sin(2 * PI * TONE_HZ * i / rate)));
    samples.insert(samples.end(), {s, s});
  }
  return samples;
}

Frames level(double seconds, std::int16_t value) {
  return Frames(static_cast<std::size_t>(seconds * MIX_RATE) * 2, value);
}

double energy(const Frames& samples) {
  double sum = 0;
  for (std::int16_t s : samples)
    sum += static_cast<double>(s) * s;
  return sum;
}

int peak(const Frames& samples) {
  int top = 0;
  for (std::int16_t s : samples)
    top = std::max(top, std::abs(static_cast<int>(s)));
  return top;
}

std::vector<char> readBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

int countLines(const std::string& text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

bool startsWith(const std::string& text, const std::string& prefix) {
  return text.rfind(prefix, 0) == 0;
}

// Sets an environment variable for one test and puts back what was there.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = SDL_getenv(name)) old_ = old;
    SDL_setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (old_) {
      SDL_setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// Keeps SDL's log quiet for one test: the disk driver announces itself loudly.
class QuietSdlLog {
 public:
  QuietSdlLog() {
    SDL_LogGetOutputFunction(&oldOutput_, &oldData_);
    SDL_LogSetOutputFunction([](void*, int, SDL_LogPriority, const char*) {}, nullptr);
  }
  ~QuietSdlLog() { SDL_LogSetOutputFunction(oldOutput_, oldData_); }
  QuietSdlLog(const QuietSdlLog&) = delete;
  QuietSdlLog& operator=(const QuietSdlLog&) = delete;

 private:
  SDL_LogOutputFunction oldOutput_ = nullptr;
  void* oldData_ = nullptr;
};

// Each test gets a folder for its sounds and the disk driver's output file.
class MixerTest : public testing::Test {
 protected:
  MixerTest()
      : folder_(fs::temp_directory_path() /
                ("zarnova-mixer-" + std::to_string(::getpid()) + "-" +
                 testing::UnitTest::GetInstance()->current_test_info()->name())),
        output_(folder_ / "heard.raw") {
    fs::create_directories(folder_);
  }
  ~MixerTest() override {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  fs::path makeWav(const std::string& name, const Frames& samples, int rate = MIX_RATE) {
    const fs::path path = folder_ / name;
    writeWav(path, samples, rate);
    return path;
  }

  // Waits (bounded) until nothing sounds, so that the file holds it all.
  static void drain() {
    const Uint32 start = SDL_GetTicks();
    while (Mix_Playing(-1) > 0 && SDL_GetTicks() - start < DRAIN_LIMIT_MS)
      SDL_Delay(1);
    SDL_Delay(FLUSH_MS);
  }

  // What the disk driver wrote: signed 16-bit stereo at the opened rate.
  Frames heard() const {
    const std::vector<char> bytes = readBytes(output_);
    Frames samples(bytes.size() / sizeof(std::int16_t));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(std::int16_t));
    return samples;
  }

  // Opens, plays the file once at the volume, and returns what was heard.
  Frames playOnce(const fs::path& file, int volume) {
    SdlMixerSoundLibrary library;
    library.open(MIX_RATE, CHANNELS);
    EXPECT_TRUE(library.isOpen());
    library.setMasterVolume(volume);
    const SampleHandle sample = library.loadSample(file.string());
    EXPECT_NE(sample, NO_SAMPLE);
    library.play(sample);
    drain();
    library.close();
    return heard();
  }

  fs::path folder_;
  fs::path output_;
  ScopedEnv driver_{"SDL_AUDIODRIVER", "disk"};
  ScopedEnv file_{"SDL_DISKAUDIOFILE", output_.string()};
  ScopedEnv delay_{"SDL_DISKAUDIODELAY", DISK_DELAY_MS};
  QuietSdlLog quiet_;
};

TEST_F(MixerTest, OpensTheDeviceAsTheGameAsks) {
  SdlMixerSoundLibrary library;
  library.open(MIX_RATE, CHANNELS);
  ASSERT_TRUE(library.isOpen());
  int rate = 0;
  Uint16 format = 0;
  int outputs = 0;
  ASSERT_NE(Mix_QuerySpec(&rate, &format, &outputs), 0);
  EXPECT_EQ(rate, MIX_RATE);
  EXPECT_EQ(format, AUDIO_S16LSB);
  EXPECT_EQ(outputs, 2);
  EXPECT_EQ(Mix_AllocateChannels(-1), CHANNELS);
  library.close();
  EXPECT_FALSE(library.isOpen());
  EXPECT_EQ(Mix_QuerySpec(&rate, &format, &outputs), 0);
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

struct VolumeCase {
  int volume;
  // The loudness heard against the sample's own: the mixer's volume steps
  // are 0..128, so 128 of 255 is 64 steps, about a half.
  double loudness;
};

const VolumeCase VOLUME_CASES[] = {
    {255, 1.0}, {128, 64.0 / 128}, {64, 32.0 / 128}, {1, 1.0 / 128}, {0, 0.0},
};

TEST_F(MixerTest, MasterVolumeScalesWhatIsHeard) {
  const Frames tone = sine(TONE_SECONDS, MIX_RATE);
  const fs::path file = makeWav("tone.wav", tone);
  for (const VolumeCase& c : VOLUME_CASES) {
    SCOPED_TRACE("volume " + std::to_string(c.volume));
    const Frames out = playOnce(file, c.volume);
    ASSERT_FALSE(out.empty()) << "the disk driver wrote nothing";
    const double loudness = std::sqrt(energy(out) / energy(tone));
    EXPECT_NEAR(loudness, c.loudness, c.loudness * 0.05);
    if (c.volume == 0) {
      EXPECT_EQ(peak(out), 0) << "volume 0 must be silent";
    }
  }
}

TEST_F(MixerTest, MasterVolumeSetBeforeOpeningHolds) {
  const Frames tone = sine(TONE_SECONDS, MIX_RATE);
  const fs::path file = makeWav("tone.wav", tone);
  SdlMixerSoundLibrary library;
  library.setMasterVolume(0);
  library.open(MIX_RATE, CHANNELS);
  library.play(library.loadSample(file.string()));
  drain();
  library.close();
  const Frames out = heard();
  ASSERT_FALSE(out.empty());
  EXPECT_EQ(peak(out), 0);
}

TEST_F(MixerTest, Mp3LoadsAndSounds) {
  const fs::path wav = makeWav("tone44100.wav", sine(TONE_SECONDS, 44100), 44100);
  fs::path mp3 = folder_ / "tone.mp3";
  const std::string encode = "lame --quiet '" + wav.string() + "' '" + mp3.string() + "'";
  if (std::system("command -v lame >/dev/null 2>&1") != 0 || std::system(encode.c_str()) != 0) {
    const fs::path assets = fs::path(ZARNOVA_SOURCE_DIR) / "assets" / "hangok";
    mp3.clear();
    if (fs::is_directory(assets)) {
      for (const auto& entry : fs::directory_iterator(assets)) {
        if (entry.path().extension() == ".mp3") mp3 = entry.path();
      }
    }
    if (mp3.empty()) GTEST_SKIP() << "no lame to make an MP3, and none in " << assets;
  }
  const Frames out = playOnce(mp3, FULL_VOLUME);
  ASSERT_FALSE(out.empty());
  const double rms = std::sqrt(energy(out) / static_cast<double>(TONE_SECONDS * MIX_RATE * 2));
  EXPECT_GT(rms, TONE_AMPLITUDE / 4.0) << "the MP3 was not heard";
}

// A pause holds an effect where it is while the device goes on with
// silence, and the effect then plays on to its end: every frame of it is
// heard once, none lost, none twice, with a silence of the pause's length
// before its last frame.
TEST_F(MixerTest, PausedEffectsHoldAndPlayOnToTheirEnd) {
  constexpr double LONG_SECONDS = 3.0;
  constexpr Uint32 PLAYED_BEFORE_PAUSE_MS = 50;
  constexpr Uint32 PAUSE_MS = 200;
  // Far fewer frames than the disk driver writes in the pause, far more
  // than a start-up's silence.
  constexpr std::size_t PAUSE_FRAMES_AT_LEAST = 8 * 1024;
  const fs::path file = makeWav("long.wav", level(LONG_SECONDS, HOLD_LEVEL));
  SdlMixerSoundLibrary library;
  library.open(MIX_RATE, CHANNELS);
  library.setMasterVolume(FULL_VOLUME);
  library.play(library.loadSample(file.string()));
  SDL_Delay(PLAYED_BEFORE_PAUSE_MS);
  library.pauseAll();
  SDL_Delay(PAUSE_MS);
  library.resumeAll();
  drain();
  library.close();
  const Frames out = heard();
  std::size_t levelFrames = 0;
  std::size_t silence = 0;
  std::size_t longestSilenceBeforeLevel = 0;
  for (std::size_t i = 0; i + 1 < out.size(); i += 2) {
    if (out[i] == HOLD_LEVEL) {
      ++levelFrames;
      longestSilenceBeforeLevel = std::max(longestSilenceBeforeLevel, silence);
      silence = 0;
    } else if (out[i] == 0) {
      ++silence;
    }
  }
  EXPECT_EQ(levelFrames, static_cast<std::size_t>(LONG_SECONDS * MIX_RATE));
  EXPECT_GE(longestSilenceBeforeLevel, PAUSE_FRAMES_AT_LEAST);
}

// Six constant levels sounding together add up to six times the level, which
// no offset between their starts can change; a seventh would make it seven.
TEST_F(MixerTest, SeventhSoundAtOnceIsDropped) {
  const fs::path file = makeWav("hold.wav", level(HOLD_SECONDS, HOLD_LEVEL));
  SdlMixerSoundLibrary library;
  library.open(MIX_RATE, CHANNELS);
  library.setMasterVolume(FULL_VOLUME);
  const SampleHandle sample = library.loadSample(file.string());
  ASSERT_NE(sample, NO_SAMPLE);
  for (int i = 0; i < CHANNELS + 1; ++i)
    library.play(sample);
  EXPECT_EQ(Mix_Playing(-1), CHANNELS);
  drain();
  library.play(sample);
  EXPECT_EQ(Mix_Playing(-1), 1) << "a channel must be free again once the six ended";
  library.close();
  EXPECT_EQ(peak(heard()), CHANNELS * HOLD_LEVEL);
}

TEST_F(MixerTest, FreeingStopsTheSampleAndStaleHandlesDoNothing) {
  const fs::path file = makeWav("hold.wav", level(HOLD_SECONDS, HOLD_LEVEL));
  SdlMixerSoundLibrary library;
  library.open(MIX_RATE, CHANNELS);
  const SampleHandle first = library.loadSample(file.string());
  const SampleHandle second = library.loadSample(file.string());
  ASSERT_NE(first, NO_SAMPLE);
  ASSERT_NE(second, NO_SAMPLE);
  EXPECT_NE(first, second);
  library.play(first);
  library.play(second);
  ASSERT_EQ(Mix_Playing(-1), 2);
  library.freeSample(first);
  EXPECT_EQ(Mix_Playing(-1), 1) << "only the freed sample stops";
  for (SampleHandle stale : {first, NO_SAMPLE, second + 1, 12345, -7}) {
    SCOPED_TRACE("handle " + std::to_string(stale));
    library.freeSample(stale);
    library.play(stale);
    EXPECT_EQ(Mix_Playing(-1), 1);
  }
  // A new load never takes the freed handle, so the stale one stays dead.
  const SampleHandle third = library.loadSample(file.string());
  EXPECT_NE(third, first);
  library.play(first);
  EXPECT_EQ(Mix_Playing(-1), 1);
  library.close();
}

TEST_F(MixerTest, MissingFileGivesNoSampleAndOneLine) {
  SdlMixerSoundLibrary library;
  library.open(MIX_RATE, CHANNELS);
  const std::string missing = (folder_ / "nowhere.wav").string();
  const fs::path notSound = folder_ / "text.wav";
  std::ofstream(notSound) << "this is no sound at all\n";
  for (const std::string& path : {missing, notSound.string()}) {
    SCOPED_TRACE(path);
    testing::internal::CaptureStderr();
    const SampleHandle sample = library.loadSample(path);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(sample, NO_SAMPLE);
    EXPECT_EQ(countLines(errors), 1) << errors;
    EXPECT_TRUE(startsWith(errors, "zarnova: cannot load " + path + ": ")) << errors;
    library.play(sample);
    library.freeSample(sample);
  }
  library.close();
}

int openDescriptors() {
  const fs::path fds = "/proc/self/fd";
  return static_cast<int>(std::distance(fs::directory_iterator(fds), fs::directory_iterator()));
}

struct RefusedSoundCase {
  const char* name;
  std::string contents;
};

// Files the mixer refuses; the short ones once kept their file open for good.
const RefusedSoundCase REFUSED_SOUNDS[] = {
    {"empty.wav", ""},
    {"riff.wav", "RIFF"s},
    {"fuzzed.wav",
     "RIFGnM\xEE"
     "Dm\0f"s},
    {"eleven.wav", "RIFF\x04\0\0\0WAV"s},
    {"ogg.mp3", "OggS and nothing else"s},
};

TEST_F(MixerTest, RefusedFilesAreClosedAgain) {
  std::vector<fs::path> files;
  for (const RefusedSoundCase& c : REFUSED_SOUNDS) {
    files.push_back(folder_ / c.name);
    std::ofstream(files.back(), std::ios::binary) << c.contents;
  }
  SdlMixerSoundLibrary library;
  library.open(MIX_RATE, CHANNELS);
  ASSERT_TRUE(library.isOpen());
  const int before = openDescriptors();
  testing::internal::CaptureStderr();
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.string());
    EXPECT_EQ(library.loadSample(file.string()), NO_SAMPLE);
  }
  const std::string errors = testing::internal::GetCapturedStderr();
  EXPECT_EQ(countLines(errors), static_cast<int>(files.size())) << errors;
  EXPECT_EQ(openDescriptors(), before) << "a refused sound file was left open";
  library.close();
}

struct LyingWavCase {
  const char* name;
  std::size_t lengthAt;  // where the chunk's length sits in the file
  std::uint32_t claimed;
  const char* reason;
};

// writeWav's layout: "fmt " chunk length at 16, "data" chunk length at 40.
constexpr std::size_t FMT_LENGTH_AT = 16;
constexpr std::size_t DATA_LENGTH_AT = 40;

const LyingWavCase LYING_WAVS[] = {
    {"data of 4 GiB", DATA_LENGTH_AT, 0xFFFFFF4Du, "\"data\" claims 4294967117 bytes"},
    {"data one byte too long", DATA_LENGTH_AT, 0, "\"data\" claims"},
    {"fmt of 4 GiB", FMT_LENGTH_AT, 0xFFFFFFF0u, "\"fmt \" claims 4294967280 bytes"},
};

// SDL would reserve whatever a chunk claims before reading it; a WAV whose
// chunk claims more than the file holds is refused before that.
TEST_F(MixerTest, WavChunkClaimingMoreThanTheFileHoldsIsRefused) {
  const Frames tone = sine(TONE_SECONDS, MIX_RATE);
  SdlMixerSoundLibrary library;
  library.open(MIX_RATE, CHANNELS);
  for (const LyingWavCase& c : LYING_WAVS) {
    SCOPED_TRACE(c.name);
    const fs::path file = makeWav("lying.wav", tone);
    std::vector<char> bytes = readBytes(file);
    const std::uint32_t claimed =
        c.claimed != 0 ? c.claimed
                       : static_cast<std::uint32_t>(bytes.size() - DATA_LENGTH_AT - 4 + 1);
    for (int i = 0; i < 4; ++i)
      bytes[c.lengthAt + i] = static_cast<char>((claimed >> (8 * i)) & 0xFF);
    std::ofstream(file, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));

    testing::internal::CaptureStderr();
    const SampleHandle sample = library.loadSample(file.string());
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(sample, NO_SAMPLE);
    EXPECT_EQ(countLines(errors), 1) << errors;
    EXPECT_NE(errors.find(c.reason), std::string::npos) << errors;
  }
  EXPECT_NE(library.loadSample(makeWav("honest.wav", tone).string()), NO_SAMPLE);
  library.close();
}

// Inputs the fuzzer once found troublesome (tests/fuzz/regressions/sound-*):
// loading each leaves no file open and frees cleanly, whatever it decodes to,
// and standard error gets our one line for a refused file and nothing else
// (broken MP3 frames once brought the decoder's own notes, naming no file).
// Under the sanitizer build this also checks for memory errors and leaks.
TEST_F(MixerTest, FuzzRegressionsLoadCleanly) {
  const fs::path regressions = fs::path(ZARNOVA_SOURCE_DIR) / "tests" / "fuzz" / "regressions";
  std::vector<fs::path> files;
  if (fs::is_directory(regressions)) {
    for (const auto& entry : fs::directory_iterator(regressions)) {
      if (entry.path().filename().string().rfind("sound-", 0) == 0) files.push_back(entry.path());
    }
  }
  if (files.empty()) GTEST_SKIP() << "no sound regressions in " << regressions;
  SdlMixerSoundLibrary library;
  library.open(MIX_RATE, CHANNELS);
  ASSERT_TRUE(library.isOpen());
  const int before = openDescriptors();
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.string());
    testing::internal::CaptureStderr();
    const SampleHandle sample = library.loadSample(file.string());
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(countLines(errors), sample == NO_SAMPLE ? 1 : 0) << errors;
    library.play(sample);
    library.freeSample(sample);
  }
  EXPECT_EQ(openDescriptors(), before);
  library.close();
}

TEST_F(MixerTest, FilesThatAreNeitherWavNorMp3AreRefusedBeforeDecoding) {
  SdlMixerSoundLibrary library;
  library.open(MIX_RATE, CHANNELS);
  ASSERT_TRUE(library.isOpen());
  for (const char* head : {"fLaC\0\0\0\x22", "OggS\0\x02\0\0", "MThd\0\0\0\x06"}) {
    const fs::path file = fs::temp_directory_path() / "zarnova-not-a-sound";
    {
      std::ofstream out(file, std::ios::binary);
      out.write(head, 8);
      out << std::string(200, '\xF0');
    }
    testing::internal::CaptureStderr();
    EXPECT_EQ(library.loadSample(file.string()), NO_SAMPLE) << head;
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("neither a WAV nor an MP3"), std::string::npos) << errors;
  }
  library.close();
}

TEST_F(MixerTest, WithoutADeviceEverythingIsAQuietNoOp) {
  const fs::path file = makeWav("tone.wav", sine(TONE_SECONDS, MIX_RATE));
  const ScopedEnv noDriver("SDL_AUDIODRIVER", "nosuchdriver");
  SdlMixerSoundLibrary library;
  testing::internal::CaptureStderr();
  library.open(MIX_RATE, CHANNELS);
  const std::string openErrors = testing::internal::GetCapturedStderr();
  EXPECT_EQ(countLines(openErrors), 1) << openErrors;
  EXPECT_TRUE(startsWith(openErrors, "zarnova: no sound device (")) << openErrors;
  EXPECT_NE(openErrors.find("); playing in silence\n"), std::string::npos) << openErrors;
  EXPECT_FALSE(library.isOpen());
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);

  testing::internal::CaptureStderr();
  library.setMasterVolume(FULL_VOLUME);
  const SampleHandle sample = library.loadSample(file.string());
  const SampleHandle missing = library.loadSample((folder_ / "nowhere.wav").string());
  library.play(sample);
  library.play(0);
  library.freeSample(sample);
  library.freeSample(0);
  library.close();
  library.close();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "silence is reported once, at open";
  EXPECT_EQ(sample, NO_SAMPLE);
  EXPECT_EQ(missing, NO_SAMPLE);
}

// ALSA told to use a card that is not there prints eight lines of its own
// before SDL gives up; the game's one line is all that may show.
TEST_F(MixerTest, WithoutASoundCardOnlyOurOwnLineShows) {
  const ScopedEnv alsa("SDL_AUDIODRIVER", "alsa");
  const ScopedEnv card("ALSA_CARD", "zarnova-no-such-card");
  SdlMixerSoundLibrary library;
  testing::internal::CaptureStderr();
  library.open(MIX_RATE, CHANNELS);
  const std::string errors = testing::internal::GetCapturedStderr();
  // A sound server behind ALSA's default device may still answer.
  if (library.isOpen()) {
    EXPECT_EQ(errors, "");
  } else {
    EXPECT_EQ(countLines(errors), 1) << errors;
    EXPECT_TRUE(startsWith(errors, "zarnova: no sound device (")) << errors;
  }
  library.close();
}

TEST_F(MixerTest, ClosingIsSafeAnyTimeAndTheDestructorCloses) {
  {
    SdlMixerSoundLibrary neverOpened;
    neverOpened.close();
  }
  {
    SdlMixerSoundLibrary library;
    library.open(MIX_RATE, CHANNELS);
    ASSERT_TRUE(library.isOpen());
    library.loadSample(makeWav("tone.wav", sine(TONE_SECONDS, MIX_RATE)).string());
  }
  int rate = 0;
  Uint16 format = 0;
  int outputs = 0;
  EXPECT_EQ(Mix_QuerySpec(&rate, &format, &outputs), 0) << "the destructor left the mixer open";
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);

  SdlMixerSoundLibrary again;
  again.open(MIX_RATE, CHANNELS);
  EXPECT_TRUE(again.isOpen()) << "the mixer opens again after a close";
}

}  // namespace
}  // namespace zarnova
