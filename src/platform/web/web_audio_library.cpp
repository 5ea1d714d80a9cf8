// The game's sounds over Web Audio. The files are fetched here and only WAV
// and MP3 reach the browser's decoder, as on the desktop; the glue keeps the
// decoded buffers, the channels and the master gain.
#include "platform/web/web_audio_library.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

#include "platform/web/web_files.h"
#include "platform/web/web_glue.h"

namespace zarnova {
namespace {

constexpr int GAME_MAX_VOLUME = 255;
constexpr std::size_t RIFF_HEADER = 12;  // "RIFF", length, "WAVE"

// A WAV file starts with its RIFF header; an MP3 with an ID3 tag or a frame
// sync. Other formats the browser could decode (Ogg, FLAC, ...) are refused,
// as the desktop's mixer refuses them.
bool isWavOrMp3(const std::vector<unsigned char>& head) {
  const std::size_t got = head.size();
  if (got >= RIFF_HEADER && std::memcmp(head.data(), "RIFF", 4) == 0 &&
      std::memcmp(head.data() + 8, "WAVE", 4) == 0) {
    return true;
  }
  if (got >= 3 && std::memcmp(head.data(), "ID3", 3) == 0) return true;
  return got >= 2 && head[0] == 0xFF && (head[1] & 0xE0) == 0xE0;
}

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

SampleHandle WebAudioSoundLibrary::loadSample(const std::string& path) {
  if (!open_) return NO_SAMPLE;
  const FetchedFile file = fetchFile(path);
  if (!file.failure.empty()) {
    reportLoadFailure(path, file.failure);
    return NO_SAMPLE;
  }
  if (!isWavOrMp3(file.bytes)) {
    reportLoadFailure(path, "it is neither a WAV nor an MP3 file");
    return NO_SAMPLE;
  }
  std::array<char, WEB_REASON_SIZE> reason{};
  const int handle = zarnova_audio_decode(file.bytes.data(), static_cast<int>(file.bytes.size()),
                                          reason.data(), static_cast<int>(reason.size()));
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

void WebAudioSoundLibrary::close() {
  if (!open_) return;
  zarnova_audio_close();
  open_ = false;
}

}  // namespace zarnova
