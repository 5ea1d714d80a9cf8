// A sound library that plays nothing and writes down every call, for tests and
// the simulator. Every load succeeds; a handle is the load's position.
#pragma once

#include <string>
#include <vector>

#include "door/sound_library.h"

namespace zarnova {

class RecordingSoundLibrary final : public SoundLibrary {
 public:
  void open(int mixRate, int channels) override;
  void setMasterVolume(int volume) override;
  SampleHandle loadSample(const std::string& path) override;
  void play(SampleHandle sample) override;
  void freeSample(SampleHandle sample) override;
  void pauseAll() override;
  void resumeAll() override;
  void close() override;

  // Every call but play, in order: "open 44000 6", "volume 50",
  // "load hangok/elllo.wav", "free 1", "pause", "resume", "close". Plays go to played, which a
  // long run drains pass by pass.
  std::vector<std::string> calls;
  // The paths loaded, by handle.
  std::vector<std::string> loadedPaths;
  // The handles played since the last takePlayed().
  std::vector<SampleHandle> played;
  int masterVolume = -1;

  std::vector<SampleHandle> takePlayed();
};

}  // namespace zarnova
