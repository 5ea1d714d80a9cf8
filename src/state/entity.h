// The record of every moving object: shots, bombs, aliens, impacts,
// explosions, the cannon, the saucer, the capsule, the boss, the stars and the
// title dots. Each kind uses only some of the fields; the others keep
// whatever the record held and are never read for that kind. Where a field
// means something of its own for a kind, the kind's header names it
// (bossDeathCountdown, headingDegrees, alienDirection, fireCooldown ...); the
// fields keep their names, which the state's list and the dump use.
#pragma once

#include <array>
#include <cstdint>

#include "state/sprite_id.h"

namespace zarnova {

struct Entity {
  std::int32_t targetX = 0;  // the point the boss or a title dot steers toward
  std::int32_t targetY = 0;
  std::uint8_t timer = 0;      // animation countdown, lifetime or frame counter
  std::uint8_t fireTimer = 0;  // firing countdown or fire cooldown
  std::uint8_t alive = 0;      // 1 while the record is in play
  std::uint8_t speed = 0;      // pixels per frame
  std::uint8_t frame = 0;      // animation frame, 0 or 1
  std::uint8_t tripleShot = 0;
  std::uint8_t tripleShotTimer = 0;
  std::uint8_t hitPoints = 0;
  double direction = 0.0;  // +1 right, -1 left; or a heading in degrees
  double x = 0.0;          // left edge in screen pixels
  double y = 0.0;          // top edge in screen pixels
  std::array<SpriteId, 2> sprites{};

  bool operator==(const Entity&) const = default;
};

// The box test every hit and catch uses: edges count as inside.
inline bool pointInBox(double x, double y, double left, double top, double right, double bottom) {
  return left <= x && x <= right && top <= y && y <= bottom;
}

}  // namespace zarnova
