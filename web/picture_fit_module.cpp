// The picture-fitting rule of door/picture_fit.h, built alone into a wasm
// module of a few hundred bytes that the page carries inside page.js: the
// page lays itself out before the game has loaded, and fits the picture by
// the same code as the desktop window.
#include "door/picture_fit.h"

namespace {
int box[5];
}

// The picture's box in an output of that many device pixels: x, y, width,
// height and whether it is sharp (1 or 0), in five ints at the address given.
extern "C" __attribute__((used, export_name("fit_picture"))) int* fit_picture(int outputWidth,
                                                                              int outputHeight) {
  const zarnova::PictureBox picture = zarnova::fitPicture(outputWidth, outputHeight);
  box[0] = picture.x;
  box[1] = picture.y;
  box[2] = picture.width;
  box[3] = picture.height;
  box[4] = picture.sharp ? 1 : 0;
  return box;
}
