// Flying toward a point: the distance to it, the heading to it in degrees,
// and one step along a heading. Headings grow counter-clockwise on the
// screen: 360 is straight right, 90 up, 180 left, 270 down; never 0.
#pragma once

#include <cstdint>

#include "state/entity.h"

namespace zarnova {

constexpr double PI = 3.141592653589793;
constexpr double TWO_PI = 6.283185307179586;
// The double nearest 360 times pi, written out rather than computed, so the
// step's angle is the same on every machine.
constexpr double THREE_HUNDRED_SIXTY_PI = 1130.9733552923256;
constexpr double DEGREES_PER_HALF_TURN = 180.0;
constexpr double DEGREES_PER_TURN = 360.0;

double distanceBetween(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
double headingTo(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
void stepAlongHeading(Entity& entity);

// What flies along a heading (the boss, the title dots) keeps it, in degrees,
// in its record's direction.
inline double& headingDegrees(Entity& entity) {
  return entity.direction;
}
inline double headingDegrees(const Entity& entity) {
  return entity.direction;
}

// Rounds to the nearest whole number, halves to even (318.5 gives 318).
std::int32_t roundHalfEven(double v);

}  // namespace zarnova
