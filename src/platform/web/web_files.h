// Files of the page's folder (foell.bmp, hangok/...), fetched over HTTP: the
// browser's stand-in for reading them from the working directory.
#pragma once

#include <string>
#include <vector>

namespace zarnova {

struct FetchedFile {
  std::vector<unsigned char> bytes;
  std::string failure;  // empty when the file was had
};

// Waits (the game is suspended) until the whole file is here or refused.
FetchedFile fetchFile(const std::string& path);
// The same, refusing a file larger than maxBytes with a failure that starts
// with `tooLarge` and gives the size ("larger than any demo (N bytes)").
FetchedFile fetchFile(const std::string& path, int maxBytes, const std::string& tooLarge);

// The one line the game gives for a file it could not load.
void reportLoadFailure(const std::string& name, const std::string& failure);

}  // namespace zarnova
