// The recording sound library.
#include "platform/headless/recording_sound_library.h"

#include <utility>

namespace zarnova {

void RecordingSoundLibrary::open(int mixRate, int channels) {
  calls.push_back("open " + std::to_string(mixRate) + " " + std::to_string(channels));
}

void RecordingSoundLibrary::setMasterVolume(int volume) {
  // Kept beside the log so the latest volume can be read without parsing calls.
  masterVolume = volume;
  calls.push_back("volume " + std::to_string(volume));
}

SampleHandle RecordingSoundLibrary::loadSample(const std::string& path) {
  calls.push_back("load " + path);
  loadedPaths.push_back(path);
  // The path is already added, so the first load gets handle 0. Loading the same path again gives
  // a new handle.
  return static_cast<SampleHandle>(loadedPaths.size() - 1);
}

void RecordingSoundLibrary::play(SampleHandle sample) {
  played.push_back(sample);
}

void RecordingSoundLibrary::freeSample(SampleHandle sample) {
  // The path stays in loadedPaths, so the other handles keep their positions.
  calls.push_back("free " + std::to_string(sample));
}

void RecordingSoundLibrary::pauseAll() {
  calls.push_back("pause");
}

void RecordingSoundLibrary::resumeAll() {
  calls.push_back("resume");
}

void RecordingSoundLibrary::close() {
  calls.push_back("close");
}

std::vector<SampleHandle> RecordingSoundLibrary::takePlayed() {
  // Hands over the list and leaves played empty, so each play is returned by one call only.
  return std::exchange(played, {});
}

}  // namespace zarnova
