// The game declares itself DPI-aware to Windows, so that Windows does not
// stretch (and blur) its picture on a scaled screen; the window then has to
// take the screen's scale itself, or a 640 x 480 window would be a quarter of
// its usual size on a screen scaled 200 %.
#pragma once

namespace zarnova {

// The whole-number scale of the game's window when it opens on the given
// display: the screen's scale (its dots an inch over Windows' 96) rounded,
// never so large that the window and its frame leave the usable part of the
// screen, and 1 at the least.
int startingWindowScale(int displayIndex, int width, int height);

}  // namespace zarnova
