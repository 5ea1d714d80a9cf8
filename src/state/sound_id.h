// Which sound an event plays: the six samples by number, and the volume a
// run starts at. Loading and playing them is the rules' (play/sounds.h).
#pragma once

#include <cstdint>

namespace zarnova {

// In the order in which the samples are held and freed.
enum SoundId : std::uint8_t {
  SND_PLAYER_FIRE,
  SND_ALIEN_FIRE,
  SND_PICKUP,
  SND_PLAYER_ENTER,
  SND_EXPLOSION,
  SND_SAUCER,
  SOUND_COUNT
};

constexpr int START_VOLUME = 50;

}  // namespace zarnova
