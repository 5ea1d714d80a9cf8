// Start-up and shutdown: the sound library, the pools, the window, the sprite
// images and the boss picture, and their release at the end.
#pragma once

namespace zarnova {

struct World;

// Needs world.platform and world.soundLibrary set. Returns false only when the
// window cannot be opened (after saying why on standard error).
bool startUp(World& world);
// Frees the 24 images and the 6 samples and closes the sound library.
void shutDown(World& world);

// The 24 sprite images: the 23 tables built through the screen, the boss read
// from foell.bmp through the platform (an opaque black box where the file
// cannot be read), then every image readied for drawing.
void loadSprites(World& world);

}  // namespace zarnova
