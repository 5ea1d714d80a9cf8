// Save states: the one list of the game's state (demo/world_fields.h) and
// what the core's mixer holds, in a fixed number of bytes, little-endian,
// behind a mark, a version and a CRC-32. A state that is broken, cut short,
// of another version or of another game is refused whole: nothing of it is
// taken. The brick grid is found anew from the bricks (indexBricks).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "platform/libretro/core_input.h"
#include "platform/libretro/core_mixer.h"
#include "world/world.h"

namespace zarnova {

constexpr std::uint32_t SAVE_STATE_VERSION = 1;

// What the core keeps beside the World, saved with it so that a loaded state
// sounds and plays on as it was: the effects sounding, where the frame's
// share of samples stands, and the keys and buttons held the frame before.
struct CoreExtras {
  MixerState mixer;
  std::uint32_t audioPhase = 0;
  InputMemory input;
};

// The size of every save state, fixed: the pools have room for this many
// records each (far more than any game was seen to hold), the bonus letters
// for BONUS_LETTERS_ROOM.
std::size_t saveStateSize();
constexpr std::size_t BONUS_LETTERS_ROOM = 16;
// The room of the pool of that name (0 for a name not known).
std::size_t poolRoom(std::string_view poolName);

// Writes the state into `out` (saveStateSize() bytes). False, saying why,
// when the World holds more than the room the state has.
bool writeSaveState(const World& world, const CoreExtras& extras, std::span<std::uint8_t> out,
                    std::string& why);
// Takes a state written by writeSaveState. False, saying why, and the World
// and extras untouched, when the bytes are not such a state. The mixer's
// part is checked by the caller (CoreMixer::restore) before the World is
// touched: `acceptExtras` says whether it may be taken.
bool readSaveState(std::span<const std::uint8_t> bytes, World& world, CoreExtras& extras,
                   const std::function<bool(const CoreExtras&)>& acceptExtras, std::string& why);

}  // namespace zarnova
