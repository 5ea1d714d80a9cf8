// A 64-bit fingerprint of the whole game state that the rules define (the
// fields of demo/world_fields.h). Two runs with equal hashes after every pass
// played the same game; a replay compares them to find the first pass that
// differs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zarnova {

struct World;

std::uint64_t hashWorld(const World& world);

// The hash with one field of the list left out, by its name: a field of
// records leaves it out of every record, a pool's or an array's name leaves
// the whole of it out, and the bricks' count leaves out the bricks it counts.
// How the hash's test proves that it would notice a
// field missing from the hash.
std::uint64_t hashWorldWithout(const World& world, std::string_view leftOut);

// 16 lower-case hex digits.
std::string hashToHex(std::uint64_t hash);

}  // namespace zarnova
