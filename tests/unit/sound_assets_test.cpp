// Checks the six sound effects kept in assets/hangok as the game will load them:
// each decodes at 44.1 kHz, lasts as long as its event, stays under -1 dBFS, sits
// on zero, starts and ends without a click, sweeps the right way, and sits as loud
// as its fellows.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace zarnova {
namespace {

constexpr int FILE_RATE = 44100;
constexpr double FULL_SCALE = 32768.0;
constexpr double PEAK_LIMIT_DB = -1.0;
// A click is a jump to the sound's own level; a clean edge stays far below that.
constexpr double EDGE_SECONDS = 0.002;
constexpr double EDGE_LIMIT_DB = -30.0;
// The short effects must sound about equally loud next to each other.
constexpr double LOUDNESS_SPREAD_DB = 6.0;
// Zero crossings per second in the early and late parts of a sweep differ at least this much.
constexpr double SWEEP_RATIO = 1.25;
constexpr double CROSSING_THRESHOLD = 0.01;  // -40 dBFS
constexpr double LONG_EFFECT_SECONDS = 1.0;
// A sound's mean is its steady offset: it adds nothing one can hear, but eats
// into the headroom of the six channels mixed together and thumps when a sound
// is cut short. It stays a small fraction of the sound's own RMS.
constexpr double OFFSET_LIMIT_OF_RMS = 0.05;

enum class Sweep { FALLS, RISES, ANY };

struct SoundCase {
  const char* file;
  double minSeconds;
  double maxSeconds;
  Sweep sweep;
};

const SoundCase SOUND_CASES[] = {
    {"jatlo.wav", 0.10, 0.25, Sweep::FALLS},    // the cannon's zap dives
    {"elllo.wav", 0.10, 0.20, Sweep::ANY},      // the alien bomb's blip
    {"felvesz.mp3", 0.30, 0.50, Sweep::RISES},  // the pick-up chime climbs
    {"jatjon.wav", 0.40, 0.70, Sweep::RISES},   // the cannon powers up
    {"robban.wav", 0.50, 0.80, Sweep::FALLS},   // the explosion's tail darkens
    {"ufojon.mp3", 4.50, 6.00, Sweep::ANY},     // the saucer's siren
};

// Names the case by its file in gtest's messages.
void PrintTo(const SoundCase& sound, std::ostream* out) {
  *out << sound.file;
}

std::string assetPath(const char* file) {
  return std::string(ZARNOVA_SOURCE_DIR "/assets/hangok/") + file;
}

bool isMp3(const std::string& file) {
  return file.ends_with(".mp3");
}

// Samples in -1..1 at FILE_RATE, mono.
using Samples = std::vector<double>;

Samples fromS16(const Uint8* bytes, Uint32 length) {
  Samples samples(length / sizeof(Sint16));
  for (std::size_t i = 0; i < samples.size(); ++i) {
    Sint16 value = 0;
    std::memcpy(&value, bytes + i * sizeof(Sint16), sizeof(Sint16));
    samples[i] = value / FULL_SCALE;
  }
  return samples;
}

// Reads a WAV with SDL's own loader; it must be 16-bit mono at FILE_RATE.
std::optional<Samples> loadWav(const std::string& path) {
  SDL_AudioSpec wavFormat{};
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  if (SDL_LoadWAV(path.c_str(), &wavFormat, &buffer, &length) == nullptr) {
    ADD_FAILURE() << path << ": " << SDL_GetError();
    return std::nullopt;
  }
  EXPECT_EQ(wavFormat.freq, FILE_RATE) << path;
  EXPECT_EQ(wavFormat.format, AUDIO_S16LSB) << path;
  EXPECT_EQ(wavFormat.channels, 1) << path;
  Samples samples = fromS16(buffer, length);
  SDL_FreeWAV(buffer);
  return samples;
}

// SDL2_mixer on the silent dummy driver, opened as 16-bit mono at FILE_RATE so that
// a loaded chunk holds the decoded samples as they are; the driver setting that was
// there before is put back on close.
class MixerSession {
 public:
  MixerSession() {
    if (const char* driver = SDL_getenv("SDL_AUDIODRIVER")) {
      previousDriver_ = driver;
    }
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    opened_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 &&
              Mix_OpenAudio(FILE_RATE, AUDIO_S16SYS, 1, 1024) == 0;
  }
  ~MixerSession() {
    if (opened_) {
      Mix_CloseAudio();
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SDL_setenv("SDL_AUDIODRIVER", previousDriver_ ? previousDriver_->c_str() : "", 1);
  }
  MixerSession(const MixerSession&) = delete;
  MixerSession& operator=(const MixerSession&) = delete;

  bool opened() const { return opened_; }

 private:
  bool opened_ = false;
  std::optional<std::string> previousDriver_;
};

// Decodes an MP3 the way the game does, with Mix_LoadWAV.
std::optional<Samples> loadMp3(const std::string& path) {
  MixerSession mixer;
  if (!mixer.opened()) {
    ADD_FAILURE() << "mixer: " << Mix_GetError();
    return std::nullopt;
  }
  int frequency = 0;
  Uint16 format = 0;
  int channels = 0;
  Mix_QuerySpec(&frequency, &format, &channels);
  EXPECT_EQ(frequency, FILE_RATE);
  EXPECT_EQ(format, AUDIO_S16SYS);
  EXPECT_EQ(channels, 1);
  Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
  if (chunk == nullptr) {
    ADD_FAILURE() << path << ": " << Mix_GetError();
    return std::nullopt;
  }
  Samples samples = fromS16(chunk->abuf, chunk->alen);
  Mix_FreeChunk(chunk);
  return samples;
}

std::optional<Samples> loadSound(const char* file) {
  const std::string path = assetPath(file);
  return isMp3(path) ? loadMp3(path) : loadWav(path);
}

double seconds(std::size_t sampleCount) {
  return static_cast<double>(sampleCount) / FILE_RATE;
}
double toDb(double linear) {
  return 20.0 * std::log10(std::max(linear, 1e-9));
}

double peakDb(Samples::const_iterator begin, Samples::const_iterator end) {
  double peak = 0.0;
  for (auto it = begin; it != end; ++it) {
    peak = std::max(peak, std::abs(*it));
  }
  return toDb(peak);
}

double rms(const Samples& samples) {
  double sum = 0.0;
  for (double s : samples) {
    sum += s * s;
  }
  return std::sqrt(sum / static_cast<double>(std::max<std::size_t>(samples.size(), 1)));
}

double rmsDb(const Samples& samples) {
  return toDb(rms(samples));
}

double mean(const Samples& samples) {
  double sum = 0.0;
  for (double s : samples) {
    sum += s;
  }
  return sum / static_cast<double>(std::max<std::size_t>(samples.size(), 1));
}

// Swings through zero per second between two fractions of the sound: a rough pitch
// gauge. A swing counts only once the signal passes the far threshold, so a faint
// hiss riding on a quiet stretch adds none.
double crossingRate(const Samples& samples, double from, double to) {
  const auto first = static_cast<std::size_t>(from * static_cast<double>(samples.size()));
  const auto last = static_cast<std::size_t>(to * static_cast<double>(samples.size()));
  int crossings = 0;
  int side = 0;  // -1 below -threshold, +1 above +threshold, 0 not yet either
  for (std::size_t i = first; i < last; ++i) {
    const int now = samples[i] > CROSSING_THRESHOLD ? 1 : samples[i] < -CROSSING_THRESHOLD ? -1 : 0;
    if (now != 0 && now != side) {
      crossings += side != 0 ? 1 : 0;
      side = now;
    }
  }
  return crossings / seconds(last - first);
}

class SoundAsset : public testing::TestWithParam<SoundCase> {};

TEST_P(SoundAsset, LastsAsLongAsItsEvent) {
  const SoundCase& sound = GetParam();
  const auto samples = loadSound(sound.file);
  ASSERT_TRUE(samples.has_value());
  EXPECT_GE(seconds(samples->size()), sound.minSeconds);
  EXPECT_LE(seconds(samples->size()), sound.maxSeconds);
}

TEST_P(SoundAsset, PeaksBelowTheCeilingAndHasCleanEdges) {
  const auto samples = loadSound(GetParam().file);
  ASSERT_TRUE(samples.has_value());
  const auto edge = static_cast<std::ptrdiff_t>(std::lround(EDGE_SECONDS * FILE_RATE));
  ASSERT_GT(samples->size(), static_cast<std::size_t>(4 * edge));
  EXPECT_LE(peakDb(samples->begin(), samples->end()), PEAK_LIMIT_DB);
  EXPECT_LE(peakDb(samples->begin(), samples->begin() + edge), EDGE_LIMIT_DB) << "click at start";
  EXPECT_LE(peakDb(samples->end() - edge, samples->end()), EDGE_LIMIT_DB) << "click at end";
}

TEST_P(SoundAsset, SitsOnZeroWithoutASteadyOffset) {
  const auto samples = loadSound(GetParam().file);
  ASSERT_TRUE(samples.has_value());
  ASSERT_GT(rms(*samples), 0.0);
  EXPECT_LE(std::abs(mean(*samples)), OFFSET_LIMIT_OF_RMS * rms(*samples))
      << "mean " << mean(*samples) << " against an RMS of " << rms(*samples);
}

class SweepingSound : public testing::TestWithParam<SoundCase> {};

TEST_P(SweepingSound, SweepsTheRightWay) {
  const SoundCase& sound = GetParam();
  const auto samples = loadSound(sound.file);
  ASSERT_TRUE(samples.has_value());
  const double early = crossingRate(*samples, 0.15, 0.40);
  const double late = crossingRate(*samples, 0.60, 0.85);
  if (sound.sweep == Sweep::RISES) {
    EXPECT_GT(late, early * SWEEP_RATIO) << "early " << early << "/s, late " << late << "/s";
  } else {
    EXPECT_LT(late * SWEEP_RATIO, early) << "early " << early << "/s, late " << late << "/s";
  }
}

std::string caseName(const testing::TestParamInfo<SoundCase>& info) {
  std::string name = info.param.file;
  std::replace(name.begin(), name.end(), '.', '_');
  return name;
}

std::vector<SoundCase> sweepingCases() {
  std::vector<SoundCase> cases;
  std::copy_if(std::begin(SOUND_CASES), std::end(SOUND_CASES), std::back_inserter(cases),
               [](const SoundCase& sound) { return sound.sweep != Sweep::ANY; });
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Hangok, SoundAsset, testing::ValuesIn(SOUND_CASES), caseName);
INSTANTIATE_TEST_SUITE_P(Hangok, SweepingSound, testing::ValuesIn(sweepingCases()), caseName);

// Played one after another in a busy wave, the short effects must match in loudness;
// the long saucer siren may sit lower but never above them.
TEST(SoundAssets, ShortEffectsMatchInLoudnessAndTheSaucerSitsBelow) {
  std::vector<double> shortLevels;
  std::vector<double> longLevels;
  for (const SoundCase& sound : SOUND_CASES) {
    const auto samples = loadSound(sound.file);
    ASSERT_TRUE(samples.has_value()) << sound.file;
    const bool isLong = seconds(samples->size()) > LONG_EFFECT_SECONDS;
    (isLong ? longLevels : shortLevels).push_back(rmsDb(*samples));
  }
  ASSERT_FALSE(shortLevels.empty());
  const auto [quietest, loudest] = std::minmax_element(shortLevels.begin(), shortLevels.end());
  EXPECT_LE(*loudest - *quietest, LOUDNESS_SPREAD_DB);
  for (double level : longLevels) {
    EXPECT_LE(level, *loudest);
    EXPECT_GE(level, *quietest - LOUDNESS_SPREAD_DB);
  }
}

}  // namespace
}  // namespace zarnova
