// The sound library of the browser: Web Audio, with the browser's own
// decoders for the WAV and MP3 files, one master gain for the volume and at
// most as many sounds at once as the game opened channels. Without Web Audio
// it says so once and stays silent.
#pragma once

#include <string>

#include "door/sound_library.h"

namespace zarnova {

// Starts decoding the sound fetched ahead (web_files.h) at the mix rate, if
// it passes the desktop's checks (a file that fails them is said so by the
// load).
void decodeSoundAhead(const std::string& path, int mixRate);

class WebAudioSoundLibrary final : public SoundLibrary {
 public:
  WebAudioSoundLibrary() = default;
  ~WebAudioSoundLibrary() override;
  WebAudioSoundLibrary(const WebAudioSoundLibrary&) = delete;
  WebAudioSoundLibrary& operator=(const WebAudioSoundLibrary&) = delete;

  // Sound is heard from the page's first key press (or click) on, as
  // browsers allow; effects played before it are dropped. The context that
  // plays is made once the first frame is shown.
  void open(int mixRate, int channels) override;
  void setMasterVolume(int volume) override;
  // WAV or MP3, fetched from the page's folder and decoded ahead
  // (decodeSoundAhead).
  SampleHandle loadSample(const std::string& path) override;
  // With every channel busy the effect is dropped.
  void play(SampleHandle sample) override;
  void freeSample(SampleHandle sample) override;
  // Suspends the page's audio context, and resumes it: every effect stops
  // where it is and goes on from there.
  void pauseAll() override;
  void resumeAll() override;
  void close() override;

 private:
  bool open_ = false;
  // Open found no Web Audio: loads fail quietly, everything else does nothing.
  bool silent_ = false;
};

}  // namespace zarnova
