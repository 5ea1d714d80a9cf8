// The heading arithmetic of the boss and the title dots, with the game's own
// trigonometry so that every machine moves them alike.
#include "play/heading.h"

#include <cmath>

#include "base/portable_trig.h"
#include "state/entity.h"

namespace zarnova {

double distanceBetween(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  const std::int32_t dx = x2 - x1;
  const std::int32_t dy = y2 - y1;
  const std::int32_t squared = dx * dx + dy * dy;  // screen coordinates stay far below overflow
  return std::sqrt(static_cast<double>(squared));
}

double headingTo(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  double a = portableAtan2(static_cast<double>(y2 - y1), static_cast<double>(x2 - x1));
  if (a < 0) a += TWO_PI;
  return DEGREES_PER_TURN - (DEGREES_PER_HALF_TURN * a) / PI;
}

void stepAlongHeading(Entity& entity) {
  const double angle =
      (THREE_HUNDRED_SIXTY_PI - headingDegrees(entity) * PI) / DEGREES_PER_HALF_TURN;
  entity.x += portableCos(angle) * entity.speed;
  entity.y += portableSin(angle) * entity.speed;
}

std::int32_t roundHalfEven(double v) {
  return static_cast<std::int32_t>(std::nearbyint(v));
}

}  // namespace zarnova
