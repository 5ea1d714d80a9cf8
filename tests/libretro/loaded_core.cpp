// The test frontend: callbacks over whichever core is being called.
#include "loaded_core.h"

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <dlfcn.h>
#endif

#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace zarnova::test {
namespace {

// The module's three calls, as Windows and POSIX name them.
#ifdef _WIN32
void* openModule(const std::string& path) {
  return reinterpret_cast<void*>(LoadLibraryA(path.c_str()));
}
void* symbolOf(void* module, const char* name) {
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(module), name));
}
void closeModule(void* module) {
  FreeLibrary(static_cast<HMODULE>(module));
}
std::string moduleError() {
  return "LoadLibrary failed with error " + std::to_string(GetLastError());
}
#else
void* openModule(const std::string& path) {
  // RTLD_NOW resolves the core's undefined functions here, so a missing one fails the load and not
  // a later call. RTLD_LOCAL keeps its symbols out of later loads, so a second core does not bind
  // to the first one's.
  return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
}
void* symbolOf(void* module, const char* name) {
  return dlsym(module, name);
}
void closeModule(void* module) {
  dlclose(module);
}
std::string moduleError() {
  return dlerror();
}
#endif

// The core being called. One core at a time is called, from one thread.
LoadedCore* current = nullptr;

// Names the core that the plain callbacks below reach through `current`, for as long as the object
// lives. The previous value comes back at the end, so calls nest: the destructor's unloadGame()
// sets and restores it, and deinit_ after it still finds the same core.
struct Calling {
  explicit Calling(LoadedCore* core) : before(current) { current = core; }
  ~Calling() { current = before; }
  LoadedCore* before;
};

bool environmentOf(unsigned command, void* data) {
  return current->environment(command, data);
}
void logOf(retro_log_level level, const char* format, ...) {
  // A longer line is cut to 1023 characters and still ends in a zero.
  char line[1024];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(line, sizeof line, format, arguments);
  va_end(arguments);
  current->logged(level, line);
}
void videoOf(const void* data, unsigned width, unsigned height, std::size_t pitch) {
  current->videoRefresh(data, width, height, pitch);
}
std::size_t audioOf(const std::int16_t* data, std::size_t frames) {
  return current->audioBatch(data, frames);
}
// Single samples are dropped; only batches reach LoadedCore::audio.
void audioSampleOf(std::int16_t, std::int16_t) {}
// Nothing to poll: keys_, pads and sticks are set before run_ is called and stay put during the
// frame.
void pollOf() {}
std::int16_t stateOf(unsigned port, unsigned device, unsigned index, unsigned id) {
  return current->inputState(port, device, index, id);
}

// The keyboard's key for each of the game's keys, in GameKey order.
constexpr std::array<unsigned, NAMED_KEY_COUNT> RETRO_KEY_OF = {
    RETROK_ESCAPE, RETROK_q,     RETROK_o,    RETROK_p,     RETROK_RETURN, RETROK_LCTRL,
    RETROK_l,      RETROK_SPACE, RETROK_LEFT, RETROK_RIGHT, RETROK_LALT};

}  // namespace

// Copies only what sets up the game; the rest of the new Demo keeps its defaults, so the demo's
// recorded passes are left out.
std::vector<std::uint8_t> startOf(const Demo& demo) {
  Demo start;
  start.seed = demo.seed;
  start.startLevel = demo.startLevel;
  start.bonusLetters = demo.bonusLetters;
  return encodeDemo(start);
}

std::string corePath() {
  return ZARNOVA_LIBRETRO_CORE;
}

std::string secondCorePath() {
  namespace fs = std::filesystem;
  const fs::path core = corePath();
  // The copy needs its own file: loading the same file twice gives back the module already loaded,
  // and both LoadedCores would then share its globals.
  const fs::path copy = fs::path(ZARNOVA_TEST_OUT) / ("second_" + core.filename().string());
  // Copied again when the core is newer: the old copy is removed first, since
  // MinGW's C++ library refuses to overwrite a file that is already there,
  // whatever the copy options say.
  if (!fs::exists(copy) || fs::last_write_time(copy) < fs::last_write_time(core)) {
    fs::remove(copy);
    fs::copy_file(core, copy);
  }
  return copy.string();
}

// F must match the core's real signature, since the cast hides any mismatch from the compiler. A
// missing function throws with its name here, so no null pointer is kept to be called later.
template <class F>
F LoadedCore::symbol(const char* name) {
  void* found = symbolOf(library_, name);
  if (found == nullptr) throw std::runtime_error(std::string("the core has no ") + name);
  return reinterpret_cast<F>(found);
}

LoadedCore::LoadedCore(const std::string& path, std::string systemFolder)
    : systemFolder_(std::move(systemFolder)) {
  library_ = openModule(path);
  if (library_ == nullptr) throw std::runtime_error(moduleError());
  // Set before the first call into the core, which may use the environment callback while it is
  // still being handed over.
  Calling calling(this);
  symbol<void (*)(retro_environment_t)>("retro_set_environment")(environmentOf);
  symbol<void (*)(retro_video_refresh_t)>("retro_set_video_refresh")(videoOf);
  symbol<void (*)(retro_audio_sample_t)>("retro_set_audio_sample")(audioSampleOf);
  symbol<void (*)(retro_audio_sample_batch_t)>("retro_set_audio_sample_batch")(audioOf);
  symbol<void (*)(retro_input_poll_t)>("retro_set_input_poll")(pollOf);
  symbol<void (*)(retro_input_state_t)>("retro_set_input_state")(stateOf);
  run_ = symbol<void (*)()>("retro_run");
  loadGame_ = symbol<bool (*)(const retro_game_info*)>("retro_load_game");
  unloadGame_ = symbol<void (*)()>("retro_unload_game");
  serializeSize_ = symbol<std::size_t (*)()>("retro_serialize_size");
  serialize_ = symbol<bool (*)(void*, std::size_t)>("retro_serialize");
  unserialize_ = symbol<bool (*)(const void*, std::size_t)>("retro_unserialize");
  deinit_ = symbol<void (*)()>("retro_deinit");
  reset_ = symbol<void (*)()>("retro_reset");
  avInfo_ = symbol<void (*)(retro_system_av_info*)>("retro_get_system_av_info");
  // Last, because retro_init may already use the callbacks handed over above.
  symbol<void (*)()>("retro_init")();
}

// The module is closed last: unloadGame_ and deinit_ point into its code.
LoadedCore::~LoadedCore() {
  Calling calling(this);
  unloadGame();
  deinit_();
  closeModule(library_);
}

bool LoadedCore::loadGame(const std::vector<std::uint8_t>* content) {
  Calling calling(this);
  retro_game_info info{};
  if (content != nullptr) {
    // A member keeps the bytes, so info.data still points at live memory after this call returns,
    // whatever the caller does with its vector.
    content_ = *content;
    info.path = "content.zdm";
    info.data = content_.data();
    info.size = content_.size();
  }
  gameLoaded_ = loadGame_(content != nullptr ? &info : nullptr);
  return gameLoaded_;
}

void LoadedCore::unloadGame() {
  // After a failed load or a second call there is nothing to unload, so the destructor can call
  // this unconditionally.
  if (!gameLoaded_) return;
  Calling calling(this);
  unloadGame_();
  gameLoaded_ = false;
}

void LoadedCore::reset() {
  Calling calling(this);
  reset_();
}

void LoadedCore::run(PassInput input) {
  keys_.reset();
  bool edge = false;
  // Looked up before the loop, because ENTER comes before ALT in the key order.
  const bool altHeld = input.isHeld(GameKey::ALT);
  for (int k = 0; k < NAMED_KEY_COUNT; ++k) {
    const auto key = static_cast<GameKey>(k);
    if (!input.isHeld(key)) continue;
    keys_.set(RETRO_KEY_OF[static_cast<std::size_t>(k)]);
    // ALT alone, or ENTER while ALT is held, is no fresh press. Neither is a key held since the
    // last run(): LEFT in two runs in a row sets `edge` only in the first, so an ANY_KEY in the
    // second has to be sent separately below.
    const bool counts = key != GameKey::ALT && !(key == GameKey::ENTER && altHeld);
    if (!before_.isHeld(key) && counts) edge = true;
  }
  before_ = input;
  // A key the game does not read, pressed and let go between two frames,
  // as a player's press of any key ends the victory screen's wait.
  if (input.isHeld(GameKey::ANY_KEY) && !edge && keyboard_ != nullptr) {
    Calling calling(this);
    // Goes through the callback only. keys_ does not hold this key, so a core that asks for key
    // states during the frame does not see it.
    keyboard_(true, RETROK_a, 'a', 0);
    keyboard_(false, RETROK_a, 'a', 0);
  }
  runOnce();
}

void LoadedCore::runWithPads() {
  // Lets go of the keys left from an earlier run(), so that only the pads speak.
  keys_.reset();
  runOnce();
}

void LoadedCore::runOnce() {
  Calling calling(this);
  // Emptied first, so a frame that logs no pass leaves lastPass empty and `audio` holds this
  // frame's sound alone.
  lastPass.reset();
  audio.clear();
  run_();
}

std::size_t LoadedCore::serializeSize() {
  Calling calling(this);
  return serializeSize_();
}

std::vector<std::uint8_t> LoadedCore::serialize() {
  Calling calling(this);
  std::vector<std::uint8_t> state(serializeSize_());
  // An empty vector tells the caller that the core refused.
  if (!serialize_(state.data(), state.size())) state.clear();
  return state;
}

bool LoadedCore::unserialize(std::span<const std::uint8_t> state) {
  Calling calling(this);
  return unserialize_(state.data(), state.size());
}

retro_system_av_info LoadedCore::avInfo() {
  Calling calling(this);
  retro_system_av_info info{};
  avInfo_(&info);
  return info;
}

// Answers the core's questions; false means not supported or no value. Pointers given back lead
// into this object's own strings, so systemFolder_ and the option's text must stay unchanged while
// the core may read them.
bool LoadedCore::environment(unsigned command, void* data) {
  switch (command) {
    case RETRO_ENVIRONMENT_SET_PIXEL_FORMAT:
      // The only format taken, as videoRefresh copies four bytes a pixel.
      return *static_cast<const retro_pixel_format*>(data) == RETRO_PIXEL_FORMAT_XRGB8888;
    case RETRO_ENVIRONMENT_GET_LOG_INTERFACE:
      static_cast<retro_log_callback*>(data)->log = logOf;
      return true;
    case RETRO_ENVIRONMENT_GET_SYSTEM_DIRECTORY:
      if (systemFolder_.empty()) return false;
      *static_cast<const char**>(data) = systemFolder_.c_str();
      return true;
    case RETRO_ENVIRONMENT_SET_SUPPORT_NO_GAME:
    case RETRO_ENVIRONMENT_SET_VARIABLES:
      return true;
    case RETRO_ENVIRONMENT_GET_VARIABLE: {
      auto* variable = static_cast<retro_variable*>(data);
      const auto option = options.find(variable->key);
      if (option == options.end()) return false;
      variable->value = option->second.c_str();
      return true;
    }
    case RETRO_ENVIRONMENT_SET_INPUT_DESCRIPTORS:
      inputDescriptions.clear();
      // The list ends at the entry whose description is null.
      for (auto* d = static_cast<const retro_input_descriptor*>(data); d->description != nullptr;
           ++d) {
        inputDescriptions.emplace_back(d->description);
      }
      return true;
    case RETRO_ENVIRONMENT_SET_KEYBOARD_CALLBACK:
      keyboard_ = static_cast<const retro_keyboard_callback*>(data)->callback;
      keyboardCallbackSet = keyboard_ != nullptr;
      return true;
    case RETRO_ENVIRONMENT_SET_MESSAGE:
      lastMessage = static_cast<const retro_message*>(data)->msg;
      return true;
    case RETRO_ENVIRONMENT_SHUTDOWN:
      // Only noted; the test decides whether to go on calling the core.
      shutdownAsked = true;
      return true;
    default:
      return false;
  }
}

void LoadedCore::logged(retro_log_level, const char* line) {
  std::string text(line);
  while (!text.empty() && text.back() == '\n')
    text.pop_back();
  PassLine pass;
  // %x writes a whole unsigned, too wide for the 16-bit field, hence the detour.
  unsigned input = 0;
  // All four fields must match. "zarnova: pass 12 input 1f hash ab state 3" gives pass 12, input
  // 31, hash 171 and state 3. Pass and seed lines are kept out of `log`; everything else lands
  // there.
  if (std::sscanf(text.c_str(), "zarnova: pass %" SCNu32 " input %x hash %" SCNx64 " state %u",
                  &pass.pass, &input, &pass.hash, &pass.state) == 4) {
    pass.input = static_cast<std::uint16_t>(input);
    lastPass = pass;
    return;
  }
  if (std::sscanf(text.c_str(), "zarnova: seed %" SCNu64, &seed) == 1) return;
  log.push_back(text);
}

std::int16_t LoadedCore::inputState(unsigned port, unsigned device, unsigned index, unsigned id) {
  // The keyboard sits on port 0 alone, and the range check comes before the bitset is indexed.
  if (device == RETRO_DEVICE_KEYBOARD) return port == 0 && id < RETROK_LAST && keys_[id] ? 1 : 0;
  if (port >= pads.size()) return 0;
  // Bit `id` of the port's mask: with pads[0] at 9 (binary 1001), ids 0 and 3 read 1 and id 1
  // reads 0.
  if (device == RETRO_DEVICE_JOYPAD) return (pads[port] >> id) & 1u;
  if (device == RETRO_DEVICE_ANALOG && index == RETRO_DEVICE_INDEX_ANALOG_LEFT &&
      id == RETRO_DEVICE_ID_ANALOG_X) {
    return sticks[port];
  }
  return 0;
}

void LoadedCore::videoRefresh(const void* data, unsigned width, unsigned height,
                              std::size_t pitch) {
  frameWidth = width;
  frameHeight = height;
  // In libretro, null means the last frame is shown again, so the kept picture stays.
  if (data == nullptr) return;
  frame.resize(static_cast<std::size_t>(width) * height);
  for (unsigned y = 0; y < height; ++y) {
    // Row by row, since the core's rows may be padded. At width 640 and pitch 4096, row 1 is read
    // from byte 4096 and written at pixel 640, leaving `frame` without gaps.
    std::memcpy(&frame[static_cast<std::size_t>(y) * width],
                static_cast<const std::uint8_t*>(data) + y * pitch, width * 4);
  }
}

std::size_t LoadedCore::audioBatch(const std::int16_t* data, std::size_t frames) {
  // A frame is a left and a right sample, so 735 frames add 1470 values. Appended, as the core may
  // send several batches in one run.
  audio.insert(audio.end(), data, data + frames * 2);
  return frames;
}

}  // namespace zarnova::test
