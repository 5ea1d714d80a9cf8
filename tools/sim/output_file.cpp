// The output file over C's stdio: errno names what went wrong, and the error
// of a buffered write shows at the latest when the file is closed.
#include "output_file.h"

#include <cerrno>
#include <cstring>

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

namespace zarnova {

#ifdef _WIN32
OutputFile::OutputFile(const std::string& path) {
  errno = 0;
  file_ = std::fopen(path.c_str(), "wb");
  if (file_ == nullptr) fail();
}
#else
// Opened without waiting: a FIFO that nobody reads would hold the open for
// ever, so it is refused at once; one with a reader (a pipe to another
// program) is written as any file, each write waiting its turn.
OutputFile::OutputFile(const std::string& path) {
  errno = 0;
  const int descriptor =
      ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0666);
  if (descriptor < 0) {
    if (errno == ENXIO) {
      error_ = "it is a FIFO (named pipe) that nothing reads";
    } else {
      fail();
    }
    return;
  }
  const int flags = ::fcntl(descriptor, F_GETFL);
  if (flags < 0 || ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) < 0 ||
      (file_ = ::fdopen(descriptor, "wb")) == nullptr) {
    fail();
    ::close(descriptor);
  }
}
#endif

OutputFile::~OutputFile() {
  if (file_ != nullptr) std::fclose(file_);
}

void OutputFile::fail() {
  if (!error_.empty()) return;
  error_ = errno != 0 ? std::strerror(errno) : "write error";
}

bool OutputFile::write(std::string_view bytes) {
  if (file_ == nullptr || !error_.empty()) return false;
  errno = 0;
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) fail();
  return error_.empty();
}

bool OutputFile::close() {
  if (file_ == nullptr) return false;
  errno = 0;
  const bool flushed = std::fflush(file_) == 0 && std::ferror(file_) == 0;
  if (!flushed) fail();
  errno = 0;
  if (std::fclose(file_) != 0) fail();
  file_ = nullptr;
  return error_.empty();
}

}  // namespace zarnova
