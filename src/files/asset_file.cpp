// Asset files are looked at before they are opened: stat() follows a
// symbolic link to what it names, and only a regular file goes on. The open
// itself does not wait either, should the name have become a FIFO in between,
// and the opened file is checked once more.
#include "files/asset_file.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "files/file_calls.h"

namespace zarnova {
namespace {

std::string notRegular(const FileFacts& facts) {
  return "it is " + facts.kind + ", not a regular file";
}

std::string systemError() {
  return std::strerror(errno);
}

}  // namespace

AssetFile::AssetFile(const std::string& path, std::string& failure) {
  failure.clear();
  FileFacts named;
  if (!factsOfName(path, named)) {
    failure = systemError();
    return;
  }
  if (!named.regular) {
    failure = notRegular(named);
    return;
  }
  const int fd = openWithoutWaiting(path);
  if (fd < 0) {
    failure = systemError();
    return;
  }
  FileFacts opened;
  if (!factsOfOpenFile(fd, opened)) {
    failure = systemError();
  } else if (!opened.regular) {
    failure = notRegular(opened);
  }
  if (!failure.empty()) {
    ::close(fd);
    return;
  }
  // A regular file never makes a read wait; its stream reads as usual.
  letReadsWait(fd);
  fd_ = fd;
  size_ = opened.size;
}

AssetFile::~AssetFile() {
  if (fd_ >= 0) ::close(fd_);
}

std::string AssetFile::readAll(std::size_t maxBytes, std::vector<unsigned char>& bytes) {
  bytes.clear();
  if (fd_ < 0) return "the file is not open";
  constexpr std::size_t BLOCK = 64 * 1024;
  // Room for the size the file had when opened (and the byte that shows it
  // grew), so that growing the vector block by block never doubles it.
  bytes.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(size_, maxBytes)) + 1);
  std::size_t got = 0;
  for (;;) {
    // One byte more than allowed shows a file that holds too much.
    const std::size_t room = maxBytes + 1 - got;
    if (room == 0) {
      bytes.clear();
      return "it holds more than " + std::to_string(maxBytes) + " bytes";
    }
    bytes.resize(got + std::min(room, BLOCK));
    const ssize_t n = ::read(fd_, bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      bytes.clear();
      return systemError();
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  bytes.resize(got);
  return {};
}

std::FILE* AssetFile::release() {
  if (fd_ < 0) return nullptr;
  std::FILE* stream = ::fdopen(fd_, "rb");
  if (stream == nullptr) ::close(fd_);
  fd_ = -1;
  return stream;
}

}  // namespace zarnova
