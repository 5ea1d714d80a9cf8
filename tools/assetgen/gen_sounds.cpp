// ZARNOVA's sound generator: synthesises the game's six effects from oscillators,
// noise, filters and envelopes, and writes them as 16-bit mono WAVs (two of them
// handed on to the lame encoder as MP3s). Usage: zarnova-gen-sounds OUTPUT_FOLDER
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <numbers>
#include <string>
#include <vector>

extern char** environ;

namespace zarnova {
namespace {

constexpr int SAMPLE_RATE = 44100;
constexpr double TWO_PI = 2.0 * std::numbers::pi;
constexpr int BITS_PER_SAMPLE = 16;
constexpr double FULL_SCALE = 32767.0;

// Every effect is scaled to the same loudness, then held under its peak ceiling.
constexpr double TARGET_RMS_DB = -14.0;
constexpr double SAUCER_RMS_DB = -17.0;  // long and repeated: it sits a little back
constexpr double WAV_PEAK_CEILING_DB = -1.5;
constexpr double MP3_PEAK_CEILING_DB = -3.0;  // the encoder may overshoot a little

// The noise is the same on every run, so the WAV bytes are too.
constexpr std::uint32_t NOISE_SEED = 0x5A524E56u;

using Samples = std::vector<double>;
using std::filesystem::path;

int sampleCount(double seconds) {
  return static_cast<int>(std::lround(seconds * SAMPLE_RATE));
}
double timeOf(int index) {
  return static_cast<double>(index) / SAMPLE_RATE;
}
double fromDb(double db) {
  return std::pow(10.0, db / 20.0);
}
double toDb(double linear) {
  return 20.0 * std::log10(std::max(linear, 1e-12));
}

// A frequency that glides exponentially from `from` to `to` as `progress` runs 0..1.
double glide(double from, double to, double progress) {
  return from * std::pow(to / from, progress);
}

// 0 at x <= 0, 1 at x >= 1, a half cosine between: a fade with no corner.
double smoothStep(double x) {
  const double clamped = std::clamp(x, 0.0, 1.0);
  return 0.5 - 0.5 * std::cos(std::numbers::pi * clamped);
}

// The outer shape every effect gets: a short silence, a smooth rise, and a smooth
// fall to zero at the very end, so no effect clicks when it starts or stops.
struct Edges {
  double leadSeconds;
  double attackSeconds;
  double releaseSeconds;
};

double edgeGain(const Edges& edges, double t, double length) {
  const double rise = smoothStep((t - edges.leadSeconds) / edges.attackSeconds);
  const double fall = smoothStep((length - t) / edges.releaseSeconds);
  return rise * fall;
}

// xorshift32: small, fast and the same on every compiler, unlike std's distributions.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed) {}
  // White noise in -1..1.
  double next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<double>(state_) / 2147483647.5 - 1.0;
  }

 private:
  std::uint32_t state_;
};

// The step correction that takes the harshest aliasing out of a pulse wave's edges.
double polyBlep(double phase, double step) {
  if (phase < step) {
    const double x = phase / step;
    return x + x - x * x - 1.0;
  }
  if (phase > 1.0 - step) {
    const double x = (phase - 1.0) / step;
    return x * x + x + x + 1.0;
  }
  return 0.0;
}

// A band-limited pulse wave: high for `duty` of each cycle, low for the rest,
// shifted so that every cycle averages zero. A narrow pulse left at +1/-1 would
// carry a steady offset of 2 * duty - 1 into the sound (a square wave carries
// none, so its samples stay exactly as they were).
class PulseOscillator {
 public:
  double next(double frequency, double duty) {
    const double step = frequency / SAMPLE_RATE;
    double value = phase_ < duty ? 1.0 : -1.0;
    value += polyBlep(phase_, step);
    value -= polyBlep(std::fmod(phase_ - duty + 1.0, 1.0), step);
    phase_ = std::fmod(phase_ + step, 1.0);
    return value - (2.0 * duty - 1.0);
  }

 private:
  double phase_ = 0.0;
};

// A sine whose frequency may change every sample without a jump in its phase.
class SineOscillator {
 public:
  double next(double frequency) {
    const double value = std::sin(TWO_PI * phase_);
    phase_ = std::fmod(phase_ + frequency / SAMPLE_RATE, 1.0);
    return value;
  }

 private:
  double phase_ = 0.0;
};

// A triangle wave, softer than the pulse and brighter than the sine.
class TriangleOscillator {
 public:
  double next(double frequency) {
    const double value = 1.0 - 4.0 * std::abs(phase_ - 0.5);
    phase_ = std::fmod(phase_ + frequency / SAMPLE_RATE, 1.0);
    return value;
  }

 private:
  double phase_ = 0.0;
};

// A one-pole low-pass whose cutoff may move every sample.
class LowPass {
 public:
  double next(double input, double cutoffHz) {
    const double coefficient = 1.0 - std::exp(-TWO_PI * cutoffHz / SAMPLE_RATE);
    state_ += coefficient * (input - state_);
    return state_;
  }

 private:
  double state_ = 0.0;
};

// Fills `length` seconds by calling `voice` with each sample's time, then shapes the edges.
Samples render(double length, const Edges& edges, const std::function<double(double)>& voice) {
  Samples samples(static_cast<std::size_t>(sampleCount(length)));
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const double t = timeOf(static_cast<int>(i));
    samples[i] = voice(t) * edgeGain(edges, t, length);
  }
  return samples;
}

// The player's cannon fires: a bright pulse zap diving from high to low, gone fast.
Samples playerShot() {
  constexpr double LENGTH = 0.15;
  constexpr double START_HZ = 1900.0;
  constexpr double END_HZ = 260.0;
  constexpr double DECAY_PER_SECOND = 20.0;
  constexpr double TOP_HZ = 9000.0;  // trims the fizz above the zap's useful harmonics
  PulseOscillator pulse;
  LowPass trim;
  return render(LENGTH, {0.0015, 0.004, 0.03}, [&](double t) {
    const double progress = t / LENGTH;
    const double duty = 0.5 - 0.3 * progress;  // thins out as it falls: brighter tail
    const double zap = pulse.next(glide(START_HZ, END_HZ, progress), duty);
    return trim.next(zap, TOP_HZ) * std::exp(-DECAY_PER_SECOND * t);
  });
}

// An alien's bomb drops: a low, muffled blip with a short downward bend.
Samples alienBomb() {
  constexpr double LENGTH = 0.14;
  constexpr double START_HZ = 330.0;
  constexpr double END_HZ = 190.0;
  constexpr double MUFFLE_HZ = 900.0;
  constexpr double DECAY_PER_SECOND = 10.0;
  PulseOscillator pulse;
  LowPass first;
  LowPass second;
  return render(LENGTH, {0.0015, 0.005, 0.03}, [&](double t) {
    const double raw = pulse.next(glide(START_HZ, END_HZ, t / LENGTH), 0.5);
    return second.next(first.next(raw, MUFFLE_HZ), MUFFLE_HZ) * std::exp(-DECAY_PER_SECOND * t);
  });
}

// One bell-like note of the pick-up chime: a sine with a touch of its octave and
// twelfth, struck at `start` and ringing down.
double chimeNote(double frequency, double sinceStrike) {
  constexpr double ATTACK = 0.004;
  constexpr double DECAY_PER_SECOND = 12.0;
  if (sinceStrike < 0.0) {
    return 0.0;
  }
  const double phase = TWO_PI * frequency * sinceStrike;
  const double tone = std::sin(phase) + 0.35 * std::sin(2.0 * phase) + 0.12 * std::sin(3.0 * phase);
  return tone * smoothStep(sinceStrike / ATTACK) * std::exp(-DECAY_PER_SECOND * sinceStrike);
}

// The cannon catches a capsule: a quick rising arpeggio, C-E-G-C.
Samples pickUpChime() {
  constexpr double LENGTH = 0.42;
  constexpr double NOTE_GAP = 0.065;
  constexpr std::array<double, 4> NOTES_HZ = {1046.5, 1318.5, 1568.0, 2093.0};
  return render(LENGTH, {0.002, 0.006, 0.08}, [&](double t) {
    double sum = 0.0;
    for (std::size_t n = 0; n < NOTES_HZ.size(); ++n) {
      sum += chimeNote(NOTES_HZ[n], t - 0.002 - NOTE_GAP * static_cast<double>(n));
    }
    return sum;
  });
}

// The cannon enters the field: a rising sweep of two slightly detuned pulses with a
// quickening shimmer, like a machine powering up.
Samples playerEnters() {
  constexpr double LENGTH = 0.55;
  constexpr double START_HZ = 140.0;
  constexpr double END_HZ = 1100.0;
  constexpr double DETUNE = 1.012;
  constexpr double SHIMMER_HZ = 18.0;
  constexpr double SOFTEN_HZ = 3500.0;
  PulseOscillator low;
  PulseOscillator high;
  LowPass first;
  LowPass second;
  SineOscillator shimmer;
  return render(LENGTH, {0.002, 0.02, 0.07}, [&](double t) {
    const double progress = t / LENGTH;
    const double frequency = glide(START_HZ, END_HZ, progress * progress * (3.0 - 2.0 * progress));
    const double body = 0.5 * (low.next(frequency, 0.35) + high.next(frequency * DETUNE, 0.35));
    const double wobble = 0.8 + 0.2 * shimmer.next(SHIMMER_HZ);
    return second.next(first.next(body, SOFTEN_HZ), SOFTEN_HZ) * wobble;
  });
}

// Something blows up: a burst of noise whose filter closes as it dies, over a
// rumble that falls in pitch, driven a little into saturation for weight.
Samples explosion() {
  constexpr double LENGTH = 0.62;
  constexpr double OPEN_HZ = 5000.0;
  constexpr double CLOSED_HZ = 180.0;
  constexpr double RUMBLE_START_HZ = 110.0;
  constexpr double RUMBLE_END_HZ = 38.0;
  constexpr double DECAY_PER_SECOND = 5.5;
  constexpr double DRIVE = 2.2;
  Noise noise(NOISE_SEED);
  LowPass first;
  LowPass second;
  SineOscillator rumble;
  return render(LENGTH, {0.0015, 0.004, 0.12}, [&](double t) {
    const double progress = t / LENGTH;
    const double cutoff = glide(OPEN_HZ, CLOSED_HZ, std::sqrt(progress));
    const double hiss = second.next(first.next(noise.next(), cutoff), cutoff);
    const double boom = rumble.next(glide(RUMBLE_START_HZ, RUMBLE_END_HZ, progress));
    const double mix = (3.0 * hiss + 0.7 * boom) * std::exp(-DECAY_PER_SECOND * t);
    return std::tanh(DRIVE * mix);
  });
}

// The saucer crosses the sky: a high warbling siren, its pitch swinging several
// times a second around a slowly wandering centre, fading in and out gently.
Samples saucer() {
  constexpr double LENGTH = 5.0;
  constexpr double CENTRE_HZ = 820.0;
  constexpr double SWING_HZ = 230.0;
  constexpr double WARBLE_HZ = 7.0;
  constexpr double DRIFT_HZ = 0.4;
  constexpr double DRIFT_DEPTH = 60.0;
  TriangleOscillator tone;
  SineOscillator sub;
  constexpr double SOFTEN_HZ = 3000.0;
  LowPass soften;
  return render(LENGTH, {0.002, 0.45, 0.6}, [&](double t) {
    const double centre = CENTRE_HZ + DRIFT_DEPTH * std::sin(TWO_PI * DRIFT_HZ * t);
    const double frequency = centre + SWING_HZ * std::sin(TWO_PI * WARBLE_HZ * t);
    const double voice = tone.next(frequency) + 0.4 * sub.next(frequency * 0.5);
    return soften.next(voice, SOFTEN_HZ);
  });
}

double peakOf(const Samples& samples) {
  double peak = 0.0;
  for (double s : samples) {
    peak = std::max(peak, std::abs(s));
  }
  return peak;
}

double rmsOf(const Samples& samples) {
  double sum = 0.0;
  for (double s : samples) {
    sum += s * s;
  }
  return std::sqrt(sum / static_cast<double>(std::max<std::size_t>(samples.size(), 1)));
}

// Scales the effect to the target loudness, then lower if its peak would pass the ceiling.
void level(Samples& samples, double targetRmsDb, double peakCeilingDb) {
  const double toTarget = fromDb(targetRmsDb) / std::max(rmsOf(samples), 1e-12);
  const double toCeiling = fromDb(peakCeilingDb) / std::max(peakOf(samples), 1e-12);
  const double gain = std::min(toTarget, toCeiling);
  for (double& s : samples) {
    s *= gain;
  }
}

void putLittleEndian(std::string& bytes, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i) {
    bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
  }
}

// A RIFF/WAVE file of 16-bit signed mono PCM at SAMPLE_RATE.
std::string wavBytes(const Samples& samples) {
  constexpr std::uint32_t BYTES_PER_SAMPLE = BITS_PER_SAMPLE / 8;
  constexpr std::uint32_t FMT_CHUNK_SIZE = 16;
  constexpr std::uint32_t PCM_FORMAT = 1;
  constexpr std::uint32_t MONO = 1;
  const auto dataSize = static_cast<std::uint32_t>(samples.size() * BYTES_PER_SAMPLE);
  std::string bytes = "RIFF";
  putLittleEndian(bytes, 4 + (8 + FMT_CHUNK_SIZE) + (8 + dataSize), 4);
  bytes += "WAVEfmt ";
  putLittleEndian(bytes, FMT_CHUNK_SIZE, 4);
  putLittleEndian(bytes, PCM_FORMAT, 2);
  putLittleEndian(bytes, MONO, 2);
  putLittleEndian(bytes, SAMPLE_RATE, 4);
  putLittleEndian(bytes, SAMPLE_RATE * BYTES_PER_SAMPLE * MONO, 4);
  putLittleEndian(bytes, BYTES_PER_SAMPLE * MONO, 2);
  putLittleEndian(bytes, BITS_PER_SAMPLE, 2);
  bytes += "data";
  putLittleEndian(bytes, dataSize, 4);
  for (double s : samples) {
    const auto value =
        static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0, 1.0) * FULL_SCALE));
    putLittleEndian(bytes, static_cast<std::uint16_t>(value), 2);
  }
  return bytes;
}

bool writeFile(const path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

// Runs a program found on PATH with these arguments, no shell in between, and
// tells whether it ran and exited with 0.
bool runProgram(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) {
    argv.push_back(const_cast<char*>(argument.c_str()));
  }
  argv.push_back(nullptr);
  pid_t child = 0;
  if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
    return false;
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child) {
    return false;
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A fresh, empty file in the system's temporary folder, for the encoder's input.
path makeTemporaryWav() {
  std::string pattern =
      (std::filesystem::temp_directory_path() / "zarnova-sound-XXXXXX.wav").string();
  constexpr int SUFFIX_LENGTH = 4;
  const int descriptor = mkstemps(pattern.data(), SUFFIX_LENGTH);
  if (descriptor < 0) {
    return {};
  }
  close(descriptor);
  return pattern;
}

// Writes the effect as a temporary WAV and has lame encode it at 128 kbit/s, 44.1 kHz.
// lame stores its start delay and end padding in the file's info header, so a gapless
// decoder gives back exactly the samples written.
bool writeMp3(const path& file, const Samples& samples) {
  const path wav = makeTemporaryWav();
  if (wav.empty() || !writeFile(wav, wavBytes(samples))) {
    return false;
  }
  const bool encoded = runProgram({"lame", "--quiet", "--noreplaygain", "-m", "m", "-b", "128",
                                   "--resample", "44.1", "-q", "2", wav.string(), file.string()});
  std::error_code ignored;
  std::filesystem::remove(wav, ignored);
  return encoded;
}

enum class Container { WAV, MP3 };

struct Effect {
  const char* fileName;
  Container container;
  double rmsDb;
  Samples (*make)();
};

bool writeEffect(const path& folder, const Effect& effect) {
  Samples samples = effect.make();
  const bool isMp3 = effect.container == Container::MP3;
  level(samples, effect.rmsDb, isMp3 ? MP3_PEAK_CEILING_DB : WAV_PEAK_CEILING_DB);
  const path file = folder / effect.fileName;
  const bool written = isMp3 ? writeMp3(file, samples) : writeFile(file, wavBytes(samples));
  std::printf("%-12s %6.3f s  peak %6.2f dBFS  rms %6.2f dBFS  %s\n", effect.fileName,
              static_cast<double>(samples.size()) / SAMPLE_RATE, toDb(peakOf(samples)),
              toDb(rmsOf(samples)), written ? "written" : "FAILED");
  return written;
}

int run(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: zarnova-gen-sounds OUTPUT_FOLDER\n";
    return 2;
  }
  const path folder = argv[1];
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    std::cerr << "cannot make " << folder << ": " << error.message() << "\n";
    return 1;
  }
  const std::array<Effect, 6> effects = {{
      {"jatlo.wav", Container::WAV, TARGET_RMS_DB, playerShot},
      {"elllo.wav", Container::WAV, TARGET_RMS_DB, alienBomb},
      {"felvesz.mp3", Container::MP3, TARGET_RMS_DB, pickUpChime},
      {"jatjon.wav", Container::WAV, TARGET_RMS_DB, playerEnters},
      {"robban.wav", Container::WAV, TARGET_RMS_DB, explosion},
      {"ufojon.mp3", Container::MP3, SAUCER_RMS_DB, saucer},
  }};
  bool allWritten = true;
  for (const Effect& effect : effects) {
    allWritten = writeEffect(folder, effect) && allWritten;
  }
  if (!allWritten) {
    std::cerr << "some effects were not written (is lame installed?)\n";
  }
  return allWritten ? 0 : 1;
}

}  // namespace
}  // namespace zarnova

int main(int argc, char** argv) {
  return zarnova::run(argc, argv);
}
