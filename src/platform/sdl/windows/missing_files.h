// Started by a double-click, the game on Windows has no standard error: the
// line it writes for each missing file reaches nobody, and the player would
// only find the boss a black box and the game silent. So when nothing reads
// standard error, a missing foell.bmp or sound is told in one line in a
// message box before the window opens; the game then plays on as it would
// anywhere.
#pragma once

namespace zarnova {

// When the working folder lacks foell.bmp or hangok\ (a shortcut or a command
// prompt started the game elsewhere) and the program's own folder holds more
// of them, the game works in the program's folder.
void findFilesBesideTheProgram();

// Shows the box when standard error leads nowhere and a file the game reads
// at start-up is not in the working folder; returns once it is closed.
void tellOfMissingFilesWithoutConsole();

}  // namespace zarnova
