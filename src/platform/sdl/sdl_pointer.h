// The pointer over the game's window. It is no part of the game: hidden in
// full screen, and over the window once it has stood still a moment; any
// movement brings it back.
#pragma once

#include <SDL.h>

namespace zarnova {

class SdlPointer {
 public:
  // The pointer moved over the window.
  void moved();
  // Shows or hides the pointer as it is due now, in full screen or not.
  void showAsDue(bool fullScreen);

 private:
  // When the pointer last moved over the window, and whether it is shown.
  Uint64 movedAt_ = 0;
  bool shown_ = true;
};

}  // namespace zarnova
