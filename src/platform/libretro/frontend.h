// What the frontend handed the core: its callbacks, and the one way the core
// speaks, through the frontend's log. Nothing is ever printed on standard
// output or error.
#pragma once

#include <libretro.h>

#include <cstdarg>

namespace zarnova {

struct Frontend {
  retro_environment_t environment = nullptr;
  retro_video_refresh_t video = nullptr;
  retro_audio_sample_batch_t audioBatch = nullptr;
  retro_input_poll_t inputPoll = nullptr;
  retro_input_state_t inputState = nullptr;
  retro_log_printf_t log = nullptr;

  // Asks the frontend through the environment callback; false without one.
  bool ask(unsigned command, void* data) const {
    return environment != nullptr && environment(command, data);
  }
};

// One line in the frontend's log, formatted into a buffer of its own (no
// allocation); dropped when the frontend keeps no log.
#if defined(__GNUC__)
__attribute__((format(printf, 3, 4)))
#endif
void logLine(const Frontend& frontend, retro_log_level level, const char* format, ...);

}  // namespace zarnova
