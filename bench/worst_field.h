// The fullest field a play frame can meet, shared by the native benchmark and
// the page's: every brick, eight aliens, 60 shots, 60 bombs, 50 impacts, 50
// explosions, the saucer, the capsule and the boss.
#pragma once

namespace zarnova {

struct World;

// Lays the field out in a started-up World. Shots and bombs are spread over
// the columns; every one of them is tested against the aliens, the bricks,
// the saucer, the boss and the cannon in every frame.
void fillWorstField(World& w, int shots, int bombs, bool withBoss);

// Puts back everything a play frame changes, and nothing else: the screen,
// the images and the brick grid's places are left as they are, so the
// measured frame meets the same warm caches as the floor does.
void restorePlay(World& w, const World& start);

// The field is laid out so that nothing meets anything for a good many
// frames (the shots fly between the boss and the shields, the bombs fall
// through empty rows), so it stays at its fullest; it is put back every few
// frames all the same, outside the measured time.
constexpr int FRAMES_BETWEEN_RESTORES = 8;

}  // namespace zarnova
