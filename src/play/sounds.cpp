// Opening the sound library, loading and freeing the six samples in their
// orders, and playing them. No result of the library is checked: a sample
// that failed to load simply plays as silence.
#include "play/sounds.h"

#include <filesystem>

#include "world/world.h"

namespace zarnova {
namespace {

constexpr std::array<SoundId, SOUND_COUNT> LOAD_ORDER = {
    SND_ALIEN_FIRE, SND_PLAYER_FIRE, SND_PICKUP, SND_PLAYER_ENTER, SND_EXPLOSION, SND_SAUCER};

}  // namespace

std::string soundPath(SoundId id) {
  return (std::filesystem::path(SOUND_FOLDER) / SOUND_FILES[id]).string();
}

void openSounds(World& world) {
  SoundLibrary& library = *world.soundLibrary;
  library.open(SOUND_MIX_RATE, SOUND_CHANNELS);
  library.setMasterVolume(world.sfxVolume);
  for (SoundId id : LOAD_ORDER)
    world.samples[id] = library.loadSample(soundPath(id));
}

void closeSounds(World& world) {
  SoundLibrary& library = *world.soundLibrary;
  for (SampleHandle& sample : world.samples) {
    library.freeSample(sample);
    sample = NO_SAMPLE;
  }
  library.close();
}

// not-bug: silent-sounds-still-play
void playSound(World& world, SoundId id) {
  world.soundLibrary->play(world.samples[id]);
}

void applyVolume(World& world) {
  world.soundLibrary->setMasterVolume(world.sfxVolume);
}

}  // namespace zarnova
