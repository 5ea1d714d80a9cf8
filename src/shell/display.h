// The display and timing operations in the words the game uses them, over
// the World's platform: a frame is drawn between lockScreen and unlockScreen.
#pragma once

namespace zarnova {

struct World;

// Opens the window and readies the screen: black, drawing colour white.
// False when the window cannot be opened.
bool openScreen(World& world);
void lockScreen(World& world);
// Ends the frame: the whole screen as drawn becomes visible at once.
void unlockScreen(World& world);
void sleepMs(World& world, int milliseconds);

}  // namespace zarnova
