// Headings, distances and steps toward a point.
#include "play/heading.h"

#include <gtest/gtest.h>

#include "state/entity.h"

namespace zarnova {
namespace {

// Pins down the geometry behind movement on a plane whose y grows downward, so a heading of 90
// points up and 270 down. Small tables feed points and entities to the functions. Table headings
// and steps are compared within a tolerance, while straight-down movement, distances and rounding
// must come out exactly.
TEST(HeadingTo, PointsCounterClockwiseFromStraightRight) {
  struct Case {
    int x2, y2;
    double heading;
  };
  // Straight right is 360 rather than 0, and two equal points give 360 as well. For (10, -1) the
  // heading is atan(1/10), about 5.71 degrees.
  const Case cases[] = {{10, 0, 360}, {0, 10, 270}, {-10, 0, 180},
                        {0, -10, 90}, {0, 0, 360},  {10, -1, 5.7105931374996},
                        {10, 10, 315}};
  for (const Case& c : cases) {
    EXPECT_NEAR(headingTo(0, 0, c.x2, c.y2), c.heading, 1e-9) << c.x2 << "," << c.y2;
  }
  EXPECT_EQ(headingTo(218, -160, 218, 240), 270.0);
}

TEST(StepAlongHeading, MovesBySpeedTowardTheHeading) {
  struct Case {
    double x, y, direction;
    std::uint8_t speed;
    double nextX, nextY;
  };
  const Case cases[] = {{218, -160, 270, 1, 218, -159},
                        {10, 10, 360, 2, 12, 10},
                        {10, 10, 90, 3, 10, 7},
                        {10, 10, 180, 1, 9, 10},
                        {10, 10, 123.4, 0, 10, 10}};
  for (const Case& c : cases) {
    Entity e;
    e.x = c.x;
    e.y = c.y;
    e.direction = c.direction;
    e.speed = c.speed;
    stepAlongHeading(e);
    EXPECT_NEAR(e.x, c.nextX, 1e-12);
    EXPECT_NEAR(e.y, c.nextY, 1e-12);
  }
}

TEST(StepAlongHeading, StraightDownLeavesXExactlyAsItWas) {
  Entity e;
  e.x = 218;
  e.y = -160;
  e.direction = 270;
  e.speed = 1;
  stepAlongHeading(e);
  EXPECT_EQ(e.x, 218.0);  // the cosine term is far too small to change it
  EXPECT_EQ(e.y, -159.0);
}

TEST(DistanceBetween, IsTheStraightLine) {
  EXPECT_EQ(distanceBetween(218, 239, 218, 240), 1.0);
  EXPECT_EQ(distanceBetween(0, 0, 3, 4), 5.0);
  EXPECT_EQ(distanceBetween(5, 5, 5, 5), 0.0);
}

// Rounding halves upward would turn 318.5 into 319; here it goes to 318, while 319.5 goes to 320.
TEST(RoundHalfEven, SendsHalvesToTheEvenNeighbour) {
  EXPECT_EQ(roundHalfEven(318.5), 318);
  EXPECT_EQ(roundHalfEven(319.5), 320);
  EXPECT_EQ(roundHalfEven(-0.5), 0);
  EXPECT_EQ(roundHalfEven(-1.5), -2);
  EXPECT_EQ(roundHalfEven(2.4999), 2);
}

}  // namespace
}  // namespace zarnova
