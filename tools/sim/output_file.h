// A file the simulator writes, with every write and the close checked: a full
// disk or a device that takes nothing ends the run with a line saying so,
// never with a dump or a screenshot quietly cut short.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace zarnova {

class OutputFile {
 public:
  // Opens (and empties) the file at `path` for writing, never waiting: a
  // FIFO that nothing reads is refused.
  explicit OutputFile(const std::string& path);
  // A file not closed by close() is closed here, its errors unheard.
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  bool isOpen() const { return file_ != nullptr; }
  // False once anything has failed; error() says what.
  bool write(std::string_view bytes);
  // Flushes and closes; false if that or any earlier write failed.
  bool close();
  // Why the first failure happened ("No space left on device").
  const std::string& error() const { return error_; }

 private:
  void fail();

  std::FILE* file_ = nullptr;
  std::string error_;
};

}  // namespace zarnova
