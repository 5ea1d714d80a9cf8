// POSIX calls on Linux; on Windows, the C library's forms of the same calls
// and one Win32 call, the only way to rename a file over another there.
#include "base/file_calls.h"

#include <fcntl.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace zarnova {

#ifdef _WIN32

int openWithoutWaiting(const std::string& path) {
  // Without _O_BINARY the C library would turn CR LF into LF and take a Ctrl-Z as the end of the
  // file.
  return ::_open(path.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
}

// The Windows open sets no non-blocking mode, so there is nothing to undo.
void letReadsWait(int) {}

int duplicateDescriptor(int fd) {
  // _dup's copy is inherited only by programs started with _spawn, which the
  // game never does.
  return ::_dup(fd);
}

int openNullDevice() {
  return ::_open("NUL", _O_WRONLY | _O_BINARY | _O_NOINHERIT);
}

std::string replaceFile(const std::string& from, const std::string& to) {
  if (::MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return {};
  }
  const DWORD error = ::GetLastError();
  char text[256] = {};
  const DWORD length = ::FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, error, 0, text, sizeof text, nullptr);
  std::string why(text, length);
  // The system's text ends with a full stop and a line break.
  while (!why.empty() && (why.back() == '\n' || why.back() == '\r' || why.back() == '.')) {
    why.pop_back();
  }
  return why.empty() ? "Windows error " + std::to_string(error) : why;
}

#else

int openWithoutWaiting(const std::string& path) {
  // O_NONBLOCK makes the open of a FIFO return at once, and O_NOCTTY keeps a terminal under the
  // name from becoming the controlling one.
  return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
}

void letReadsWait(int fd) {
  const int flags = ::fcntl(fd, F_GETFL);
  // Clears the one flag and writes the others back as they were; if they could not be read,
  // nothing is changed.
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
}

int duplicateDescriptor(int fd) {
  // Above the three standard ones, so that it is never taken for one of them.
  return ::fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
}

int openNullDevice() {
  return ::open("/dev/null", O_WRONLY | O_CLOEXEC);
}

std::string replaceFile(const std::string& from, const std::string& to) {
  if (std::rename(from.c_str(), to.c_str()) == 0) return {};
  return std::strerror(errno);
}

#endif

}  // namespace zarnova
