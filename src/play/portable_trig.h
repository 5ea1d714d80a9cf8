// The game's own sine, cosine and arc tangent: the same bits on every machine.
// The C library's versions differ between systems in the last bit (glibc and
// the musl that browsers' builds use disagree on one arc tangent in six over
// the screen's headings), and the boss and the title dots move by them, so a
// recorded game would replay differently elsewhere. These are compiled from
// one source for every build and use only IEEE double arithmetic.
#pragma once

namespace zarnova {

// Within one unit in the last place of the true value. Arguments beyond
// 2^20 * pi / 2 in size (never a heading of the game) are the C library's.
double portableSin(double x);
double portableCos(double x);
// The angle of the point (x, y) from the positive x axis, in (-pi, pi].
double portableAtan2(double y, double x);

}  // namespace zarnova
