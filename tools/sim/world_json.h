// The World as one JSON object per pass: the simulator's dump format.
#pragma once

#include <nlohmann/json.hpp>
#include <vector>

#include "sound/sounds.h"
#include "world.h"

namespace zarnova {

nlohmann::json worldToJson(const World& world, int pass, const std::vector<SoundId>& sounds);

}  // namespace zarnova
