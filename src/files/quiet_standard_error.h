// Standard error sent to the null device while a sound file is decoded:
// mpg123, behind both sound libraries' MP3 decoding (SDL_mixer's on the
// desktop, libsndfile's in the libretro core), prints its own notes and
// errors there ("Note: Illegal Audio-MPEG-Header ...", naming no file), and
// neither library offers a way to quieten it. The game's own line about the
// file follows once standard error is back.
#pragma once

#include <unistd.h>

#include <cstdio>

#include "files/file_calls.h"

namespace zarnova {

class QuietStandardError {
 public:
  QuietStandardError() {
    std::fflush(stderr);
    saved_ = duplicateDescriptor(STDERR_FILENO);
    sink_ = openNullDevice();
    quiet_ = saved_ >= 0 && sink_ >= 0 && ::dup2(sink_, STDERR_FILENO) >= 0;
  }
  ~QuietStandardError() {
    std::fflush(stderr);
    if (quiet_) ::dup2(saved_, STDERR_FILENO);
    if (saved_ >= 0) ::close(saved_);
    if (sink_ >= 0) ::close(sink_);
  }
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int saved_ = -1;
  int sink_ = -1;
  bool quiet_ = false;
};

}  // namespace zarnova
