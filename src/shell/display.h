// The display and timing operations in the words the game uses them: a frame
// is drawn between lockScreen and unlockScreen, and unlockScreen tells the
// host what to do with it. The host (the window, the page, the simulator, a
// frontend) shows the picture and rests; the pass itself never waits.
#pragma once

namespace zarnova {

struct World;

// What a pass leaves its host to do, in this order: show the frame it drew,
// then rest before the next pass.
struct PassOutput {
  // world.screen, as the pass leaves it, is a finished frame to show whole.
  // False for the passes that wait on the victory screen: they draw nothing
  // and the frame shown last stays.
  bool shown = false;
  // Milliseconds the game rests after the frame is shown.
  int restMs = 0;
};

// Opens the window and readies the screen: black, drawing colour white.
// False when the window cannot be opened.
bool openScreen(World& world);
void lockScreen(World& world);
// Ends the frame: the whole screen as drawn is what the host shows, after
// which the game rests restMs.
PassOutput unlockScreen(int restMs);

}  // namespace zarnova
