// What happens when the display goes away under the window (the X server
// ended, its connection broke): Xlib then ends the program with two lines of
// its own. onDisplayLost hands that moment to the demo tool instead, which
// saves the game and says so in one line.
#pragma once

#if defined(__unix__) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#endif

namespace zarnova {

// Calls `lost` when the X display in use goes away; `lost` should end the
// program itself (should it return, Xlib ends it). Asked once the display
// is open: SDL loads Xlib as it opens one. False where there is no Xlib in
// the program (Wayland, Windows), which ends a lost window its own way.
inline bool onDisplayLost(void (*lost)()) {
#if defined(__unix__) && !defined(__EMSCRIPTEN__)
  using IoErrorHandler = int (*)(void* display);
  using SetIoErrorHandler = IoErrorHandler (*)(IoErrorHandler);
  // The Xlib SDL loaded, if it did; never loaded here.
  void* xlib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
  if (xlib == nullptr) return false;
  const auto set = reinterpret_cast<SetIoErrorHandler>(dlsym(xlib, "XSetIOErrorHandler"));
  if (set == nullptr) return false;
  static void (*whenLost)() = nullptr;
  whenLost = lost;
  set([](void*) -> int {
    whenLost();
    return 0;
  });
  return true;
#else
  (void)lost;
  return false;
#endif
}

}  // namespace zarnova
