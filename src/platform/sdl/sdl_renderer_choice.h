// The renderer choice (platform/sdl/renderer_choice.h) made on this machine:
// the facts gathered from SDL's hints, the device files and GL itself.
#pragma once

#include "platform/sdl/renderer_choice.h"

namespace zarnova {

// GL is looked at only when nothing was asked for and a GPU is there to be
// found, on a small hidden window of its own, made and dropped before the
// game's window draws.
RendererChoice chooseRendererHere();

}  // namespace zarnova
