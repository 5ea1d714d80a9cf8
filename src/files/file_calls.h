// The few file calls whose form differs between Linux and Windows (MinGW's C
// library), under one set of names: Windows has no FIFOs to wait for, no
// O_NONBLOCK and no fcntl, opens files as text unless told otherwise, names
// its null device NUL, and cannot rename a file over another. Sizes are
// 64 bits everywhere: Windows' plain stat() gives 32, and a file of 4 GiB or
// more would seem small.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace zarnova {

// Opens a file for reading without waiting (a FIFO put under the name would
// wait for a writer), binary, and not inherited by programs started later.
// A descriptor, or -1 with errno set.
int openWithoutWaiting(const std::string& path);

// What stat() says of a file: whether it is a regular one, what it is when
// not ("a folder", "a FIFO (named pipe)"...), and its size in bytes.
struct FileFacts {
  bool regular = false;
  std::string kind;
  std::uint64_t size = 0;
};

// The facts of what a name leads to (a symbolic link is followed), or false
// with errno set.
bool factsOfName(const std::string& path, FileFacts& facts);

// The facts of an open file, or false with errno set.
bool factsOfOpenFile(int fd, FileFacts& facts);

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

// Renames `from` to `to` only if nothing is under `to`: a file that appeared
// there meanwhile is never replaced. Empty when done, otherwise why not.
std::string renameWithoutReplacing(const std::string& from, const std::string& to);

// What a name holds, the name itself looked at (a symbolic link is not
// followed): nothing, a regular file, or something else, named in `kind`
// ("a symbolic link", "a folder"...). A name that cannot be looked at for
// another reason than its absence counts as something else, with the reason.
enum class NameHolds { NOTHING, REGULAR_FILE, SOMETHING_ELSE };
NameHolds lookAtName(const std::string& path, std::string& kind);

// Creates a new file for writing, only if nothing is under the name (not even
// a symbolic link, which is never followed), with the permissions the umask
// leaves of rw-rw-rw-. A descriptor, or -1 with errno set (EEXIST: taken).
int createNewFile(const std::string& path);

// Writes all of `size` bytes, flushes them to the disk and closes the
// descriptor (closed in any case). Empty when done, otherwise the system's
// reason ("No space left on device").
std::string writeSyncClose(int fd, const unsigned char* data, std::size_t size);

}  // namespace zarnova
