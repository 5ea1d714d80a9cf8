// The core's log lines, through the frontend's log interface.
#include "platform/libretro/frontend.h"

#include <cstdio>

namespace zarnova {

void logLine(const Frontend& frontend, retro_log_level level, const char* format, ...) {
  if (frontend.log == nullptr) return;
  char line[512];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(line, sizeof line, format, arguments);
  va_end(arguments);
  frontend.log(level, "%s\n", line);
}

}  // namespace zarnova
