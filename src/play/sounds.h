// The six sound effects, where they come from, and playing them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "state/sound_id.h"

namespace zarnova {

struct World;

// not-bug: mix-rate-44000
constexpr int SOUND_MIX_RATE = 44000;  // not 44100: the game always asked for this
constexpr int SOUND_CHANNELS = 6;

// The file of each sound, inside the folder "hangok" of the working directory.
constexpr std::array<std::string_view, SOUND_COUNT> SOUND_FILES = {
    "jatlo.wav", "elllo.wav", "felvesz.mp3", "jatjon.wav", "robban.wav", "ufojon.mp3"};
constexpr std::string_view SOUND_FOLDER = "hangok";

constexpr std::array<std::string_view, SOUND_COUNT> SOUND_NAMES = {
    "SND_PLAYER_FIRE",  "SND_ALIEN_FIRE", "SND_PICKUP",
    "SND_PLAYER_ENTER", "SND_EXPLOSION",  "SND_SAUCER"};

// "hangok/jatlo.wav" and so on, with this system's folder separator.
std::string soundPath(SoundId id);

// Opens the library, sets the start volume and loads the six samples.
void openSounds(World& world);
// Frees the six samples in SoundId order, then closes the library.
void closeSounds(World& world);
void playSound(World& world, SoundId id);
// Hands the current sfxVolume to the library.
void applyVolume(World& world);

}  // namespace zarnova
