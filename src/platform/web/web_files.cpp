// Fetching a file of the page's folder into memory, through the glue.
#include "platform/web/web_files.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/web/web_glue.h"

namespace zarnova {

void prefetchFile(const std::string& path, int maxBytes, const std::string& tooLarge) {
  zarnova_prefetch(path.c_str(), maxBytes, tooLarge.c_str());
}

// The pointer is handed on as it is, so what it points to must stay valid until done has run.
void whenFetched(void (*done)(void*), void* data) {
  zarnova_when_ready(done, data);
}

FetchedFile fetchedFile(const std::string& path) {
  std::array<char, WEB_REASON_SIZE> reason{};
  int size = 0;
  // The copy comes from malloc, so std::free releases it, on the failure return as well.
  const std::unique_ptr<unsigned char, decltype(&std::free)> data(
      zarnova_fetched_file(path.c_str(), &size, reason.data(), static_cast<int>(reason.size())),
      &std::free);
  FetchedFile file;
  if (!data) {
    // The zeroed buffer reads as empty when the glue gives no reason; the fallback then keeps
    // failure non-empty, which is how callers tell a refused file from one that was had.
    file.failure = reason[0] != '\0' ? reason.data() : "cannot fetch it";
    return file;
  }
  file.bytes.assign(data.get(), data.get() + size);
  return file;
}

void forgetFetched() {
  zarnova_forget_ahead();
}

void reportLoadFailure(const std::string& name, const std::string& failure) {
  const std::string line = "zarnova: cannot load " + name + ": " + failure + "\n";
  std::fputs(line.c_str(), stderr);
}

}  // namespace zarnova
