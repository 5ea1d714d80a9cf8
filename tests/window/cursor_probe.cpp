// zarnova-cursor-probe: says whether the X server shows a pointer where the
// pointer is now. X draws the cursor of the window under the pointer; SDL
// hides it by giving the window a cursor with no visible pixel. The probe
// asks the server (XFixes) for the cursor image it shows and prints "shown"
// when any pixel of it is visible, "hidden" when none is.
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <cstdio>

int main() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fputs("zarnova-cursor-probe: no display\n", stderr);
    return 2;
  }
  int eventBase = 0;
  int errorBase = 0;
  if (XFixesQueryExtension(display, &eventBase, &errorBase) == 0) {
    std::fputs("zarnova-cursor-probe: the display has no XFixes\n", stderr);
    XCloseDisplay(display);
    return 2;
  }
  XFixesCursorImage* image = XFixesGetCursorImage(display);
  if (image == nullptr) {
    std::fputs("zarnova-cursor-probe: no cursor image\n", stderr);
    XCloseDisplay(display);
    return 2;
  }
  // Pixels are ARGB, one to an unsigned long; alpha 0 shows nothing.
  bool visible = false;
  const unsigned long count = static_cast<unsigned long>(image->width) * image->height;
  for (unsigned long i = 0; i < count && !visible; ++i) {
    visible = ((image->pixels[i] >> 24) & 0xFFu) != 0;
  }
  std::puts(visible ? "shown" : "hidden");
  XFree(image);
  XCloseDisplay(display);
  return 0;
}
