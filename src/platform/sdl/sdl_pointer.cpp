// The pointer hidden after a rest, by SDL's cursor switch.
#include "platform/sdl/sdl_pointer.h"

namespace zarnova {

namespace {

// The pointer hides over the window after this long without moving.
constexpr Uint64 POINTER_REST_MS = 2000;

}  // namespace

void SdlPointer::moved() {
  movedAt_ = SDL_GetTicks64();
}

void SdlPointer::showAsDue(bool fullScreen) {
  const bool still = SDL_GetTicks64() - movedAt_ >= POINTER_REST_MS;
  const bool show = !fullScreen && !still;
  if (show == shown_) return;
  SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
  shown_ = show;
}

}  // namespace zarnova
