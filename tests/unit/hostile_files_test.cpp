// Files put in the place of foell.bmp and the sounds to stop the game: a FIFO,
// a folder, a device, a socket, sound files far larger or longer than any
// effect. Each goes through the real loader in a child process that an alarm
// ends, so that a loader which hangs fails the test instead of hanging it; the
// loader must refuse the file with one line that names it and says why.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "byte_writer.h"
#include "files/sound_file.h"
#include "platform/sdl/sdl_bitmap.h"
#include "platform/sdl/sdl_mixer_library.h"

namespace zarnova {
namespace {

namespace fs = std::filesystem;
using test::Bytes;
using test::put16;
using test::put32;
using test::putText;

// A loader still busy after this long has hung (the slowest refusal here
// takes milliseconds; a 10-minute WAV once took seconds to load).
constexpr unsigned HANG_SECONDS = 10;
constexpr int MIX_RATE = 44000;
constexpr int CHANNELS = 6;
constexpr int BOSS_WIDTH = 205;
constexpr int BOSS_HEIGHT = 160;

// ---- running a loader in a child process ----------------------------------

struct ChildOutcome {
  bool finished = false;  // false: killed, by the alarm or otherwise
  int signal = 0;
  bool loaded = false;
  std::string errors;  // all it wrote on standard error
};

std::string readAll(int fd) {
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  return text;
}

// Runs `load` in a child whose standard error comes back here; an alarm
// ends the child if it has not finished after HANG_SECONDS.
ChildOutcome runInChild(const std::function<bool()>& load) {
  ChildOutcome outcome;
  std::fflush(nullptr);
  int errors[2];
  int result[2];
  if (::pipe(errors) != 0 || ::pipe(result) != 0) {
    ADD_FAILURE() << "no pipe: " << std::strerror(errno);
    return outcome;
  }
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(errors[1], STDERR_FILENO);
    ::close(errors[0]);
    ::close(errors[1]);
    ::close(result[0]);
    ::alarm(HANG_SECONDS);
    const char loaded = load() ? 1 : 0;
    std::fflush(nullptr);
    const bool told = ::write(result[1], &loaded, 1) == 1;
    ::_exit(told ? 0 : 1);
  }
  ::close(errors[1]);
  ::close(result[1]);
  outcome.errors = readAll(errors[0]);
  const std::string loaded = readAll(result[0]);
  ::close(errors[0]);
  ::close(result[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  outcome.finished = WIFEXITED(status) && WEXITSTATUS(status) == 0 && loaded.size() == 1;
  outcome.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  outcome.loaded = loaded == std::string(1, 1);
  return outcome;
}

bool loadBitmap(const fs::path& path) {
  Image image;
  image.width = BOSS_WIDTH;
  image.height = BOSS_HEIGHT;
  image.pixels.assign(static_cast<std::size_t>(BOSS_WIDTH) * BOSS_HEIGHT, 0);
  return loadBmpInto(path.string(), image);
}

// The sound library as the game opens it, over SDL's silent driver.
bool loadSound(const fs::path& path) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  SdlMixerSoundLibrary library;
  library.open(MIX_RATE, CHANNELS);
  if (!library.isOpen()) {
    std::fputs("no mixer in the child\n", stderr);
    return false;
  }
  const bool loaded = library.loadSample(path.string()) != NO_SAMPLE;
  library.close();
  return loaded;
}

int countLines(const std::string& text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// ---- hostile files, made here ---------------------------------------------

void writeBytes(const fs::path& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

// A silent 16-bit PCM WAV file of the given length.
Bytes silentWav(double seconds, int rate, int channels) {
  const std::uint32_t block = static_cast<std::uint32_t>(channels) * 2;
  const auto dataBytes = static_cast<std::uint32_t>(seconds * rate) * block;
  Bytes out;
  putText(out, "RIFF");
  put32(out, 36 + dataBytes);
  putText(out, "WAVEfmt ");
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, static_cast<std::uint32_t>(channels));
  put32(out, static_cast<std::uint32_t>(rate));
  put32(out, static_cast<std::uint32_t>(rate) * block);
  put16(out, block);
  put16(out, 16);
  putText(out, "data");
  put32(out, dataBytes);
  out.resize(out.size() + dataBytes, 0);
  return out;
}

// MPEG-1 layer III frames at 32 kbit/s, 44100 Hz, mono: 104 bytes each, a
// header and zeros, which the decoder plays as 1152 samples of silence.
constexpr std::size_t MP3_FRAME_BYTES = 104;
constexpr double MP3_FRAME_SECONDS = 1152.0 / 44100;

Bytes silentMp3(double seconds) {
  Bytes frame(MP3_FRAME_BYTES, 0);
  frame[0] = 0xFF;
  frame[1] = 0xFB;
  frame[2] = 0x10;
  frame[3] = 0xC0;
  Bytes out;
  for (double at = 0; at < seconds; at += MP3_FRAME_SECONDS)
    out.insert(out.end(), frame.begin(), frame.end());
  return out;
}

// A folder of its own for each test, removed afterwards.
class HostileFiles : public testing::Test {
 protected:
  HostileFiles()
      : folder_(fs::temp_directory_path() /
                ("zarnova-hostile-" + std::to_string(::getpid()) + "-" +
                 testing::UnitTest::GetInstance()->current_test_info()->name())) {
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  ~HostileFiles() override {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  fs::path folder_;
};

enum class Maker { FIFO, FOLDER, DEVICE_LINK, SOCKET };

struct NotAFileCase {
  const char* name;
  Maker maker;
  const char* reason;
};

const NotAFileCase NOT_A_FILE[] = {
    {"FIFO", Maker::FIFO, "it is a FIFO (named pipe), not a regular file"},
    {"folder", Maker::FOLDER, "it is a folder, not a regular file"},
    {"link to /dev/zero", Maker::DEVICE_LINK, "it is a character device, not a regular file"},
    {"socket", Maker::SOCKET, "it is a socket, not a regular file"},
};

// Makes the thing at `path`; false if this machine cannot.
bool make(Maker maker, const fs::path& path) {
  switch (maker) {
    case Maker::FIFO:
      return ::mkfifo(path.c_str(), 0600) == 0;
    case Maker::FOLDER:
      return fs::create_directory(path);
    case Maker::DEVICE_LINK:
      if (!fs::exists("/dev/zero")) return false;
      fs::create_symlink("/dev/zero", path);
      return true;
    case Maker::SOCKET: {
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      if (path.native().size() >= sizeof address.sun_path) return false;
      std::strcpy(address.sun_path, path.c_str());
      const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
      const bool bound =
          fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
      if (fd >= 0) ::close(fd);
      return bound;
    }
  }
  return false;
}

void expectRefusedOnce(const ChildOutcome& outcome, const fs::path& path, const std::string& why) {
  ASSERT_TRUE(outcome.finished) << "the loader did not finish (signal " << outcome.signal
                                << (outcome.signal == SIGALRM ? ": it hung" : "") << ")";
  EXPECT_FALSE(outcome.loaded);
  EXPECT_EQ(countLines(outcome.errors), 1) << outcome.errors;
  EXPECT_EQ(outcome.errors, "zarnova: cannot load " + path.string() + ": " + why + "\n");
}

TEST_F(HostileFiles, WhatIsNotARegularFileIsRefusedAtOnce) {
  for (const NotAFileCase& c : NOT_A_FILE) {
    for (const char* name : {"foell.bmp", "robban.wav", "ufojon.mp3"}) {
      SCOPED_TRACE(std::string(c.name) + " as " + name);
      const fs::path path = folder_ / name;
      fs::remove_all(path);
      if (!make(c.maker, path)) {
        ADD_FAILURE() << "cannot make a " << c.name << " here";
        continue;
      }
      const bool bitmap = std::string(name) == "foell.bmp";
      const ChildOutcome outcome =
          runInChild([&] { return bitmap ? loadBitmap(path) : loadSound(path); });
      expectRefusedOnce(outcome, path, c.reason);
    }
  }
}

struct SoundBoundCase {
  const char* name;
  Bytes bytes;
  bool loads;
  const char* reason;  // when refused
};

TEST_F(HostileFiles, SoundsLargerOrLongerThanAnyEffectAreRefusedBeforeDecoding) {
  const double longest = MAX_SOUND_SECONDS;
  const SoundBoundCase cases[] = {
      // 50 s of 44 kHz stereo: 8.8 MB, a file too large to be read at all.
      {"large.wav", silentWav(50, MIX_RATE, 2), false, "bytes, more than the 8 MiB"},
      // 2.8 MB, within the size but too long: the header says so.
      {"long.wav", silentWav(longest + 1, MIX_RATE, 1), false, "plays for more than 30 s"},
      {"long.mp3", silentMp3(longest + 1), false, "plays for more than 30 s"},
      {"just-short-enough.wav", silentWav(longest - 1, MIX_RATE, 1), true, ""},
      {"just-short-enough.mp3", silentMp3(longest - 1), true, ""},
  };
  for (const SoundBoundCase& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path path = folder_ / c.name;
    writeBytes(path, c.bytes);
    const ChildOutcome outcome = runInChild([&] { return loadSound(path); });
    if (c.loads) {
      ASSERT_TRUE(outcome.finished) << "signal " << outcome.signal;
      EXPECT_TRUE(outcome.loaded) << outcome.errors;
      EXPECT_EQ(outcome.errors, "");
    } else {
      ASSERT_TRUE(outcome.finished) << "signal " << outcome.signal;
      EXPECT_FALSE(outcome.loaded);
      EXPECT_EQ(countLines(outcome.errors), 1) << outcome.errors;
      EXPECT_NE(outcome.errors.find("zarnova: cannot load " + path.string() + ": "),
                std::string::npos)
          << outcome.errors;
      EXPECT_NE(outcome.errors.find(c.reason), std::string::npos) << outcome.errors;
    }
  }
}

}  // namespace
}  // namespace zarnova
