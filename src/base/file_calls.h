// The few file calls whose form differs between Linux and Windows (MinGW's C
// library), under one set of names: Windows has no FIFOs to wait for, no
// O_NONBLOCK and no fcntl, opens files as text unless told otherwise, names
// its null device NUL, and cannot rename a file over another.
#pragma once

#include <string>

namespace zarnova {

// Opens a file for reading without waiting (a FIFO put under the name would
// wait for a writer), binary, and not inherited by programs started later.
// A descriptor, or -1 with errno set.
int openWithoutWaiting(const std::string& path);

// Lets reads on a descriptor from openWithoutWaiting wait as usual: a regular
// file's stream reads as any other.
void letReadsWait(int fd);

// A copy of the descriptor that programs started later do not inherit, or -1.
int duplicateDescriptor(int fd);

// The null device opened for writing, or -1.
int openNullDevice();

// Renames `from` to `to`, replacing a file already there in one step (never
// leaving no file under `to`). Empty when done, otherwise why not.
std::string replaceFile(const std::string& from, const std::string& to);

}  // namespace zarnova
