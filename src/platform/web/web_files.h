// Files of the page's folder (foell.bmp, hangok/...), fetched over HTTP: the
// browser's stand-in for reading them from the working directory. The game
// never waits for the network: a file is fetched ahead, and taken once it
// is here (see web_glue.h).
#pragma once

#include <string>
#include <vector>

namespace zarnova {

struct FetchedFile {
  std::vector<unsigned char> bytes;
  std::string failure;  // empty when the file was had
};

// Starts fetching the file. With maxBytes above 0 a larger file is refused
// with a failure that starts with `tooLarge` and gives the size ("larger
// than any demo (N bytes)").
void prefetchFile(const std::string& path, int maxBytes = 0, const std::string& tooLarge = {});
// Calls done(data) in a browser task of its own once everything fetched or
// decoded ahead is had or refused.
void whenFetched(void (*done)(void*), void* data);
// The file fetched ahead (it stays had until forgetFetched).
FetchedFile fetchedFile(const std::string& path);
// Lets go of everything fetched or decoded ahead.
void forgetFetched();

// The one line the game gives for a file it could not load.
void reportLoadFailure(const std::string& name, const std::string& failure);

}  // namespace zarnova
