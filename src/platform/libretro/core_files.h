// The files the game reads at start-up (foell.bmp and hangok/), for the
// core: from the folder zarnova/ in the frontend's system folder when a file
// is there, so that a player can replace them as on the desktop, otherwise
// the copies built into the core.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace zarnova {

class CoreFiles {
 public:
  // systemFolder: the frontend's, or empty when it names none.
  explicit CoreFiles(std::string systemFolder) : systemFolder_(std::move(systemFolder)) {}

  // The bytes of the file the game names by `gamePath` ("hangok/jatlo.wav",
  // with either separator), at most maxBytes of them. Returns why it cannot
  // be read (a file in the system folder that is not a regular file, or too
  // large), or nothing; `shownName` says which file it was.
  std::string read(const std::string& gamePath, std::size_t maxBytes,
                   std::vector<unsigned char>& bytes, std::string& shownName) const;

  // The folder a player's own files go in, or empty.
  std::string playersFolder() const;

 private:
  std::string systemFolder_;
};

// The copy built into the core, or an empty span.
std::span<const unsigned char> builtInCopyOf(const std::string& gamePath);

}  // namespace zarnova
