// Replaying a demo file in the page, for proof that the page plays the same
// game as the desktop: the same passes, the same state hashes.
#pragma once

#include <string>

namespace zarnova {

// Fetches the demo at `path` (relative to the page), replays it headless as
// fast as the page can (showing a frame now and then, between browser
// timers), then sets window.zarnovaDemoResult = {passes, hash} and shows
// the last frame. A file that is not a demo sets {error} instead. Returns at
// once: the replay goes on on the browser's timers.
void replayDemoInPage(const std::string& path);

}  // namespace zarnova
