// The game's sounds over Web Audio. The files are fetched here and checked by
// the desktop's own rules before the browser's decoder sees them; the glue
// keeps the decoded buffers, the channels and the master gain.
#include "platform/web/web_audio_library.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <span>

#include "files/sound_file.h"
#include "platform/web/web_files.h"
#include "platform/web/web_glue.h"

namespace zarnova {
namespace {

constexpr int GAME_MAX_VOLUME = 255;

}  // namespace

WebAudioSoundLibrary::~WebAudioSoundLibrary() {
  close();
}

void WebAudioSoundLibrary::open(int mixRate, int channels) {
  close();
  silent_ = zarnova_audio_open(mixRate, channels) == 0;
  if (silent_) {
    std::fputs("zarnova: no sound device (the browser has no Web Audio); playing in silence\n",
               stderr);
    return;
  }
  open_ = true;
}

void WebAudioSoundLibrary::setMasterVolume(int volume) {
  if (open_) zarnova_audio_set_volume(std::clamp(volume, 0, GAME_MAX_VOLUME));
}

void decodeSoundAhead(const std::string& path, int mixRate) {
  const FetchedFile file = fetchedFile(path);
  if (!file.failure.empty() || !checkSoundBytes(std::span<const unsigned char>(file.bytes)).empty())
    return;
  zarnova_predecode_audio(path.c_str(), file.bytes.data(), static_cast<int>(file.bytes.size()),
                          mixRate);
}

SampleHandle WebAudioSoundLibrary::loadSample(const std::string& path) {
  if (!open_) return NO_SAMPLE;
  const FetchedFile file = fetchedFile(path);
  if (!file.failure.empty()) {
    reportLoadFailure(path, file.failure);
    return NO_SAMPLE;
  }
  // The desktop's rules for what may reach a decoder: WAV or MP3, a sound
  // effect's size and length at most.
  if (const std::string problem = checkSoundBytes(std::span<const unsigned char>(file.bytes));
      !problem.empty()) {
    reportLoadFailure(path, problem);
    return NO_SAMPLE;
  }
  std::array<char, WEB_REASON_SIZE> reason{};
  const int handle =
      zarnova_audio_decoded(path.c_str(), reason.data(), static_cast<int>(reason.size()));
  if (handle < 0) {
    reportLoadFailure(path, reason[0] != '\0' ? reason.data() : "the browser cannot decode it");
    return NO_SAMPLE;
  }
  return handle;
}

void WebAudioSoundLibrary::play(SampleHandle sample) {
  if (open_ && sample != NO_SAMPLE) zarnova_audio_play(sample);
}

void WebAudioSoundLibrary::freeSample(SampleHandle sample) {
  if (open_ && sample != NO_SAMPLE) zarnova_audio_free(sample);
}

void WebAudioSoundLibrary::pauseAll() {
  if (open_) zarnova_audio_hold(1);
}

void WebAudioSoundLibrary::resumeAll() {
  if (open_) zarnova_audio_hold(0);
}

void WebAudioSoundLibrary::close() {
  if (!open_) return;
  zarnova_audio_close();
  open_ = false;
}

}  // namespace zarnova
