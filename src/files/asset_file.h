// Opening the files the game reads at start-up (foell.bmp and the sounds) so
// that none of them can hold the start up: only a regular file is opened, and
// a FIFO, a device, a socket or a folder is refused before it is touched.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace zarnova {

// A regular file open for reading; closed when it goes.
class AssetFile {
 public:
  // Opens the file at `path` (following symbolic links), or stays closed
  // with `failure` saying why in a few words. Nothing here ever waits: a FIFO
  // would wait for a writer and a device may never end, so anything but a
  // regular file is refused from its type alone, before it is opened.
  AssetFile(const std::string& path, std::string& failure);
  ~AssetFile();
  AssetFile(const AssetFile&) = delete;
  AssetFile& operator=(const AssetFile&) = delete;

  bool isOpen() const { return fd_ >= 0; }
  // The size in bytes when the file was opened.
  std::uint64_t size() const { return size_; }

  // Reads the whole file into `bytes`; a file that holds more than maxBytes
  // (it may have grown since it was opened) is refused. Returns why it could
  // not be read, or nothing.
  std::string readAll(std::size_t maxBytes, std::vector<unsigned char>& bytes);

  // Hands the file over as a C stream, which then owns it; nullptr (and the
  // file closed) when that fails.
  std::FILE* release();

 private:
  int fd_ = -1;
  std::uint64_t size_ = 0;
};

}  // namespace zarnova
