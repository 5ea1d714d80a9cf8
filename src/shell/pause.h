// Pausing the game: a thing beside the rules. While paused no pass runs, so
// the World, recorded games and their hashes know nothing of it; the last
// frame stays on screen with one line over it, and the sound holds.
#pragma once

#include <cstdint>
#include <string_view>

#include "state/pass_input.h"

namespace zarnova {

struct World;
struct Screen;

// The line shown over the paused frame, in the game's language.
std::string_view pauseLine(bool english);
// Draws the line in white over a black band across the middle of the screen.
void drawPauseLine(Screen& screen, bool english);

// Only the countdown and play pause; the title and the victory screen wait
// for the player anyway.
bool canPause(const World& world);

// A pause, as its host runs it: holdForPause, then the host shows the
// picture drawPausedFrame makes and waits (a host that may block in
// Platform::waitWhilePaused, the page between browser timers) for the
// player's key or button (or the close button), then endPause. No pass runs
// meanwhile, and nothing of the World changes but its doors.
void holdForPause(World& world);
// The last frame with the pause line over it, drawn into `picture`; the
// World's own screen stays as the last pass left it.
void drawPausedFrame(const World& world, Screen& picture);
// The sound goes on where it stood.
void endPause(World& world);

// The press that ends a pause does nothing else, and keys held through the
// pause count only once pressed again: after a pause, the keys held read
// released until they are let go, and the press's news of a key going down
// is dropped.
class ResumeFilter {
 public:
  // The game went on again: the next input is the first after the pause.
  void resumed() { fresh_ = true; }
  PassInput filter(PassInput input);

 private:
  bool fresh_ = false;
  std::uint16_t stillHeld_ = 0;  // keys held at the end of the pause, not yet let go
};

}  // namespace zarnova
