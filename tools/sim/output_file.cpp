// The output file over C's stdio: errno names what went wrong, and the error
// of a buffered write shows at the latest when the file is closed.
#include "output_file.h"

#include <cerrno>
#include <cstring>

namespace zarnova {

OutputFile::OutputFile(const std::string& path) {
  errno = 0;
  file_ = std::fopen(path.c_str(), "wb");
  if (file_ == nullptr) fail();
}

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
