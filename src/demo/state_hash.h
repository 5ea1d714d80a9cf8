// A 64-bit fingerprint of the whole game state that the rules define: the
// loop fields, the pass and its keys, the cannon, every pool record below its
// count, the shields' bricks, saucer, capsule, boss, stars, title dots and the
// random stream. Not the platform, the pictures or the brick grid (both are
// derived from the rest). Two runs with equal hashes after every pass played
// the same game; a replay compares them to find the first pass that differs.
#pragma once

#include <cstdint>
#include <string>

namespace zarnova {

struct World;

std::uint64_t hashWorld(const World& world);

// 16 lower-case hex digits.
std::string hashToHex(std::uint64_t hash);

}  // namespace zarnova
