// POSIX calls on Linux; on Windows, the C library's forms of the same calls
// and one Win32 call, the only way to rename a file over another there.
#include "files/file_calls.h"

#include <fcntl.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <io.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace zarnova {
namespace {

// Stat's file type in words, for one that is not a regular file.
std::string kindOfMode(unsigned mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO (named pipe)";
  if (S_ISCHR(mode)) return "a character device";
#ifdef S_ISBLK  // Windows has no block devices among file names, nor sockets
  if (S_ISBLK(mode)) return "a block device";
#endif
#ifdef S_ISSOCK
  if (S_ISSOCK(mode)) return "a socket";
#endif
  return "something else";
}

template <typename Stat>
void takeFacts(const Stat& found, FileFacts& facts) {
  const auto mode = static_cast<unsigned>(found.st_mode);
  facts.regular = S_ISREG(mode);
  facts.kind = facts.regular ? std::string() : kindOfMode(mode);
  facts.size = found.st_size < 0 ? 0 : static_cast<std::uint64_t>(found.st_size);
}

}  // namespace

#ifdef _WIN32

bool factsOfName(const std::string& path, FileFacts& facts) {
  struct _stat64 found {};
  if (::_stat64(path.c_str(), &found) != 0) return false;
  takeFacts(found, facts);
  return true;
}

bool factsOfOpenFile(int fd, FileFacts& facts) {
  struct _stat64 found {};
  if (::_fstat64(fd, &found) != 0) return false;
  takeFacts(found, facts);
  return true;
}

int openWithoutWaiting(const std::string& path) {
  return ::_open(path.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
}

void letReadsWait(int) {}

int duplicateDescriptor(int fd) {
  // _dup's copy is inherited only by programs started with _spawn, which the
  // game never does.
  return ::_dup(fd);
}

int openNullDevice() {
  return ::_open("NUL", _O_WRONLY | _O_BINARY | _O_NOINHERIT);
}

namespace {

std::string windowsError(DWORD error) {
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

}  // namespace

std::string replaceFile(const std::string& from, const std::string& to) {
  if (::MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return {};
  }
  return windowsError(::GetLastError());
}

std::string renameWithoutReplacing(const std::string& from, const std::string& to) {
  if (::MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH)) return {};
  return windowsError(::GetLastError());
}

NameHolds lookAtName(const std::string& path, std::string& kind) {
  kind.clear();
  const DWORD attributes = ::GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = ::GetLastError();
    if (error == ERROR_FILE_NOT_FOUND) return NameHolds::NOTHING;
    kind = windowsError(error);
    return NameHolds::SOMETHING_ELSE;
  }
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
    kind = "a folder";
  } else if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) {
    kind = "a symbolic link";
  } else if (attributes & FILE_ATTRIBUTE_DEVICE) {
    kind = "a device";
  } else {
    return NameHolds::REGULAR_FILE;
  }
  return NameHolds::SOMETHING_ELSE;
}

int createNewFile(const std::string& path) {
  return ::_open(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                 _S_IREAD | _S_IWRITE);
}

std::string writeSyncClose(int fd, const unsigned char* data, std::size_t size) {
  std::string why;
  while (size > 0 && why.empty()) {
    const unsigned chunk = size > (1u << 30) ? (1u << 30) : static_cast<unsigned>(size);
    const int n = ::_write(fd, data, chunk);
    if (n <= 0) {
      why = std::strerror(errno);
    } else {
      data += n;
      size -= static_cast<std::size_t>(n);
    }
  }
  if (why.empty() && ::_commit(fd) != 0) why = std::strerror(errno);
  if (::_close(fd) != 0 && why.empty()) why = std::strerror(errno);
  return why;
}

#else

// 64-bit x86 and ARM have a 64-bit off_t; 32-bit machines with glibc have the
// 64-bit calls under their own names.
#if defined(__GLIBC__) && !defined(__LP64__)
using Stat64 = struct stat64;
int statName(const char* path, Stat64* found) {
  return ::stat64(path, found);
}
int statOpenFile(int fd, Stat64* found) {
  return ::fstat64(fd, found);
}
#else
using Stat64 = struct stat;
int statName(const char* path, Stat64* found) {
  return ::stat(path, found);
}
int statOpenFile(int fd, Stat64* found) {
  return ::fstat(fd, found);
}
#endif

bool factsOfName(const std::string& path, FileFacts& facts) {
  Stat64 found{};
  if (statName(path.c_str(), &found) != 0) return false;
  takeFacts(found, facts);
  return true;
}

bool factsOfOpenFile(int fd, FileFacts& facts) {
  Stat64 found{};
  if (statOpenFile(fd, &found) != 0) return false;
  takeFacts(found, facts);
  return true;
}

int openWithoutWaiting(const std::string& path) {
  return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
}

void letReadsWait(int fd) {
  const int flags = ::fcntl(fd, F_GETFL);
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

std::string renameWithoutReplacing(const std::string& from, const std::string& to) {
#ifdef RENAME_NOREPLACE
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return {};
  if (errno != EINVAL && errno != ENOSYS) return std::strerror(errno);
#endif
  // A file system without that rename: a hard link is made only where no
  // name is, and the temporary name then goes.
  if (::link(from.c_str(), to.c_str()) != 0) return std::strerror(errno);
  ::unlink(from.c_str());
  return {};
}

NameHolds lookAtName(const std::string& path, std::string& kind) {
  kind.clear();
  struct stat named {};
  if (::lstat(path.c_str(), &named) != 0) {
    if (errno == ENOENT) return NameHolds::NOTHING;
    kind = std::strerror(errno);
    return NameHolds::SOMETHING_ELSE;
  }
  if (S_ISREG(named.st_mode)) return NameHolds::REGULAR_FILE;
  if (S_ISLNK(named.st_mode)) {
    kind = "a symbolic link";
  } else if (S_ISDIR(named.st_mode)) {
    kind = "a folder";
  } else if (S_ISFIFO(named.st_mode)) {
    kind = "a FIFO (named pipe)";
  } else if (S_ISCHR(named.st_mode)) {
    kind = "a character device";
  } else if (S_ISBLK(named.st_mode)) {
    kind = "a block device";
  } else if (S_ISSOCK(named.st_mode)) {
    kind = "a socket";
  } else {
    kind = "something else";
  }
  return NameHolds::SOMETHING_ELSE;
}

int createNewFile(const std::string& path) {
  return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC,
                0666);
}

std::string writeSyncClose(int fd, const unsigned char* data, std::size_t size) {
  std::string why;
  while (size > 0 && why.empty()) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      why = n < 0 ? std::strerror(errno) : "nothing could be written";
    } else {
      data += n;
      size -= static_cast<std::size_t>(n);
    }
  }
  // A full disk may show only here, once the written blocks are placed.
  if (why.empty() && ::fsync(fd) != 0 && errno != EINVAL) why = std::strerror(errno);
  if (::close(fd) != 0 && why.empty() && errno != EINTR) why = std::strerror(errno);
  return why;
}

#endif

}  // namespace zarnova
