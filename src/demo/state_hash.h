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

// The hash with one field of the list left out (by its name; inside records
// and pools, the field of every record): how the hash's test proves that it
// would notice a field missing from the hash.
std::uint64_t hashWorldWithout(const World& world, std::string_view leftOut);

// 16 lower-case hex digits.
std::string hashToHex(std::uint64_t hash);

}  // namespace zarnova
