// The World as one JSON object per pass: the simulator's dump format.
#pragma once

#include <nlohmann/json.hpp>
#include <vector>

#include "play/sounds.h"
#include "world/world.h"

namespace zarnova {

// The pass number and the state hash come from the World itself.
nlohmann::json worldToJson(const World& world, const std::vector<SoundId>& sounds);

}  // namespace zarnova
