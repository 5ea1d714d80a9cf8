// The libretro API: the functions a frontend calls, over the one Core. A
// frontend loads one core at a time and calls it from one thread, so the
// core and the frontend's callbacks live here, the only state of the module.
#include <libretro.h>

#include <cstring>
#include <memory>
#include <optional>
#include <span>

#include "platform/libretro/core.h"
#include "platform/libretro/core_input.h"
#include "platform/libretro/frontend.h"

#ifndef ZARNOVA_VERSION
// Passes the frontend's calls on to one Core and answers the fixed questions about the core
// itself. The callbacks are gathered in frontend first, retro_init then builds the Core over them,
// and retro_load_game settles the picture format before the game starts; after that retro_run
// drives one pass a call. Between retro_deinit and the next retro_init there is no Core, and the
// calls that need one do nothing, or return false or 0.
#define ZARNOVA_VERSION "?"
#endif

namespace {

zarnova::Frontend frontend;
// Null before retro_init and after retro_deinit, so its users test it first.
std::unique_ptr<zarnova::Core> core;

// The core's one option: a line in the log for every pass, with its state
// hash, for tests and bug reports.
const retro_variable OPTIONS[] = {
    {"zarnova_pass_log", "Log each pass's state hash; off|on"},
    {nullptr, nullptr},
};

// The frontend calls this on its own account, possibly with no core there. The character and the
// modifiers are not used.
void RETRO_CALLCONV keyboardEvent(bool down, unsigned keycode, uint32_t, uint16_t) {
  if (core) core->keyEvent(down, keycode);
}

}  // namespace

RETRO_API unsigned retro_api_version(void) {
  return RETRO_API_VERSION;
}

RETRO_API void retro_set_environment(retro_environment_t environment) {
  // Stored first, because the ask calls below go through it.
  frontend.environment = environment;
  // Lets the frontend start the core with no file; retro_load_game then gets a null game.
  bool noGame = true;
  frontend.ask(RETRO_ENVIRONMENT_SET_SUPPORT_NO_GAME, &noGame);
  // The cast is needed because the callback takes a plain void pointer. The table is static, so
  // its strings stay valid after the call.
  frontend.ask(RETRO_ENVIRONMENT_SET_VARIABLES, const_cast<retro_variable*>(OPTIONS));
  retro_log_callback log{};
  // Without a log interface the pointer stays null and logLine drops its lines.
  if (frontend.ask(RETRO_ENVIRONMENT_GET_LOG_INTERFACE, &log)) frontend.log = log.log;
}

RETRO_API void retro_set_video_refresh(retro_video_refresh_t video) {
  frontend.video = video;
}
// Sound leaves in batches, so the callback for single samples is not kept.
RETRO_API void retro_set_audio_sample(retro_audio_sample_t) {}
RETRO_API void retro_set_audio_sample_batch(retro_audio_sample_batch_t batch) {
  frontend.audioBatch = batch;
}
RETRO_API void retro_set_input_poll(retro_input_poll_t poll) {
  frontend.inputPoll = poll;
}
RETRO_API void retro_set_input_state(retro_input_state_t state) {
  frontend.inputState = state;
}

RETRO_API void retro_init(void) {
  core = std::make_unique<zarnova::Core>(frontend);
}

RETRO_API void retro_deinit(void) {
  core.reset();
}

RETRO_API void retro_get_system_info(retro_system_info* info) {
  std::memset(info, 0, sizeof *info);
  info->library_name = "ZARNOVA";
  info->library_version = ZARNOVA_VERSION;
  info->valid_extensions = "zdm";
  // The frontend reads the file itself and hands over its bytes, which retro_load_game depends on.
  info->need_fullpath = false;
  info->block_extract = false;
}

RETRO_API void retro_get_system_av_info(retro_system_av_info* info) {
  std::memset(info, 0, sizeof *info);
  info->geometry.base_width = zarnova::SCREEN_WIDTH;
  info->geometry.base_height = zarnova::SCREEN_HEIGHT;
  // The largest size equals the base size, so the picture cannot grow while running.
  info->geometry.max_width = zarnova::SCREEN_WIDTH;
  info->geometry.max_height = zarnova::SCREEN_HEIGHT;
  // The shape on the screen, given apart from the pixel counts.
  info->geometry.aspect_ratio = 4.0f / 3.0f;
  info->timing.fps = zarnova::CORE_PASSES_PER_SECOND;
  info->timing.sample_rate = zarnova::CORE_SAMPLE_RATE;
}

RETRO_API void retro_set_controller_port_device(unsigned, unsigned) {}

RETRO_API void retro_reset(void) {
  if (core) core->reset();
}

RETRO_API void retro_run(void) {
  if (core) core->run();
}

RETRO_API size_t retro_serialize_size(void) {
  return core ? core->stateSize() : 0;
}

RETRO_API bool retro_serialize(void* data, size_t size) {
  // A null pointer with a size is refused before a span is made of it; null with size 0 goes on as
  // an empty span, for the core to judge.
  return core && (data != nullptr || size == 0) &&
         core->saveState({static_cast<std::uint8_t*>(data), size});
}

RETRO_API bool retro_unserialize(const void* data, size_t size) {
  return core && (data != nullptr || size == 0) &&
         core->loadState({static_cast<const std::uint8_t*>(data), size});
}

RETRO_API void retro_cheat_reset(void) {}
RETRO_API void retro_cheat_set(unsigned, bool, const char*) {}

RETRO_API bool retro_load_game(const retro_game_info* game) {
  if (!core) return false;
  retro_pixel_format format = RETRO_PIXEL_FORMAT_XRGB8888;
  // Must be agreed before any frame is shown. A frontend that refuses would read the 32-bit pixels
  // in another format, so the load fails.
  if (!frontend.ask(RETRO_ENVIRONMENT_SET_PIXEL_FORMAT, &format)) {
    zarnova::logLine(frontend, RETRO_LOG_ERROR, "zarnova: the frontend cannot show XRGB8888");
    return false;
  }
  // The answers to this and to the keyboard request are ignored: a frontend without them can still
  // run the game.
  frontend.ask(RETRO_ENVIRONMENT_SET_INPUT_DESCRIPTORS,
               const_cast<retro_input_descriptor*>(zarnova::INPUT_DESCRIPTORS));
  retro_keyboard_callback keyboard{keyboardEvent};
  frontend.ask(RETRO_ENVIRONMENT_SET_KEYBOARD_CALLBACK, &keyboard);
  // Left empty when no file was given, which is not the same as a file of zero bytes. The span
  // borrows the frontend's buffer.
  std::optional<std::span<const unsigned char>> demo;
  if (game != nullptr && game->data != nullptr) {
    demo.emplace(static_cast<const unsigned char*>(game->data), game->size);
  }
  return core->loadGame(demo);
}

// No special content types are declared, so such a load is refused.
RETRO_API bool retro_load_game_special(unsigned, const retro_game_info*, size_t) {
  return false;
}

RETRO_API void retro_unload_game(void) {
  if (core) core->unload();
}

RETRO_API unsigned retro_get_region(void) {
  return RETRO_REGION_NTSC;
}

// No memory is exposed; the game's state leaves through retro_serialize.
RETRO_API void* retro_get_memory_data(unsigned) {
  return nullptr;
}

RETRO_API size_t retro_get_memory_size(unsigned) {
  return 0;
}
