// The game's own sine, cosine and arc tangent: the same bits on every machine.
// The C libraries' versions differ in the last bit between systems (the
// desktop's glibc and the musl of the browser build disagree on about one arc
// tangent in six over the screen's headings), and the boss and the title dots
// move by them, so a recorded game would replay differently elsewhere. These
// work in double-double arithmetic (two doubles holding some 106 bits) and
// round once at the end, so they give the correctly rounded result, which is
// what glibc gives too for every heading of the game.
#pragma once

namespace zarnova {

// For arguments up to about a million in size (a heading is at most 2 pi);
// beyond that, and for infinities and NaN, the C library's answer.
double portableSin(double x);
double portableCos(double x);
// The angle of the point (x, y) from the positive x axis, in [-pi, pi], with
// the C library's signs for zeros; NaN or infinite arguments get the C
// library's answer.
double portableAtan2(double y, double x);

}  // namespace zarnova
