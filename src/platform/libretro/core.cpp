// The core's game: start-up over its own doors, a pass per frame, the
// frontend's input, sound and save states, and demos given as content.
#include "platform/libretro/core.h"

#include <chrono>
#include <cinttypes>

#include "demo/state_hash.h"
#include "files/bmp_decoder.h"
#include "files/sound_file.h"
#include "shell/main_loop.h"
#include "shell/startup.h"
#include "shell/status.h"

namespace zarnova {
namespace {

// readOptions takes just the value "on" as yes, so an option that is missing or set to something
// else leaves the pass log off.
constexpr const char* PASS_LOG_OPTION = "zarnova_pass_log";
// How long the frontend shows a message about a demo, in frames.
constexpr unsigned MESSAGE_FRAMES = 6 * static_cast<unsigned>(CORE_PASSES_PER_SECOND);

// Room for 32-bit pixels filling the image, with a palette, colour profile
// and headers beside them, as the headless tools allow.
std::size_t largestBitmapFor(const Image& image) {
  // One MiB (1 << 20 = 1048576 bytes) on top of the pixels: an image of 100 by 100 allows 10000 *
  // sizeof(Color) + 1048576 bytes.
  constexpr std::size_t HEADERS_AND_PROFILE = std::size_t{1} << 20;
  return static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) *
             sizeof(Color) +
         HEADERS_AND_PROFILE;
}

std::string systemFolderOf(const Frontend& frontend) {
  const char* folder = nullptr;
  // The answer may be yes with the pointer still null, and a std::string cannot be made from null.
  // An empty name sends CoreFiles straight to the built-in copies.
  if (!frontend.ask(RETRO_ENVIRONMENT_GET_SYSTEM_DIRECTORY, &folder) || folder == nullptr)
    return {};
  return folder;
}

std::uint64_t seedFromClock() {
  return static_cast<std::uint64_t>(
      std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

}  // namespace

// Both functions given to the mixer hold `this`, so a Core must stay at its address. They look up
// files_ when called, so sounds read after loadGame has replaced files_ come from the new folder.
Core::Core(Frontend& frontend)
    : frontend_(frontend),
      files_(systemFolderOf(frontend)),
      mixer_(
          [this](const std::string& path, std::vector<unsigned char>& bytes, std::string& name) {
            return files_.read(path, MAX_SOUND_FILE_BYTES, bytes, name);
          },
          [this](const std::string& line) {
            logLine(frontend_, RETRO_LOG_WARN, "%s", line.c_str());
          }) {}

Core::~Core() {
  unload();
}

bool Core::loadGame(const std::optional<std::span<const unsigned char>>& demoBytes) {
  // This drops demo_ too, so content without a demo does not inherit the last one, and a demo that
  // cannot be decoded leaves no game running.
  unload();
  // Asked again for each game: a frontend may name another folder by then.
  files_ = CoreFiles(systemFolderOf(frontend_));
  if (demoBytes) {
    DemoReadResult read = decodeDemo(*demoBytes);
    if (!read.demo) {
      sayToPlayer("zarnova: the content is no demo: " + read.error, RETRO_LOG_ERROR);
      return false;
    }
    demo_ = std::move(read.demo);
  }
  // Must precede startGame, which logs the seed when the option is on. A reset does not pass here,
  // so a changed option counts from the next loadGame.
  readOptions();
  startGame();
  return true;
}

// demo_ outlives a reset, so a replay starts over with the demo's seed, while a plain game takes a
// new seed from the clock.
void Core::startGame() {
  const std::uint64_t seed = demo_ ? demo_->seed : seedFromClock();
  platform_ = std::make_unique<CorePlatform>(
      seed, [this](const std::string& path, Image& image) { return loadBitmap(path, image); });
  world_ = std::make_unique<World>();
  world_->platform = platform_.get();
  world_->soundLibrary = &mixer_;
  if (demo_) {
    world_->practice = practiceOf(*demo_);
    demoInput_ = std::make_unique<DemoInput>(*demo_);
    demoChecker_ = std::make_unique<DemoChecker>(*demo_);
    demoOver_ = false;
    sayToPlayer("zarnova: replaying a demo of " + std::to_string(demo_->passes) + " passes",
                RETRO_LOG_INFO);
  }
  startUp(*world_);
  if (logPasses_) logLine(frontend_, RETRO_LOG_DEBUG, "zarnova: seed %" PRIu64, seed);
  shutDownAsked_ = false;
  audioPhase_ = 0;
  // A demo of no passes has no input to give: its verdict is told now, and the first run already
  // plays the live input.
  if (demo_ && demo_->passes == 0) endDemo();
}

void Core::unload() {
  // The World is shut down while its platform still exists, then goes before the platform it
  // points to. Without a World this step is skipped, so unloading twice is allowed.
  if (world_) shutDown(*world_);
  world_.reset();
  platform_.reset();
  demoChecker_.reset();
  demoInput_.reset();
  demo_.reset();
}

void Core::reset() {
  if (!world_) return;
  shutDown(*world_);
  startGame();
}

void Core::readOptions() {
  retro_variable variable{PASS_LOG_OPTION, nullptr};
  // The order of the tests matters: value is looked at only after the frontend has answered, and
  // compared only once it is known not to be null.
  logPasses_ = frontend_.ask(RETRO_ENVIRONMENT_GET_VARIABLE, &variable) &&
               variable.value != nullptr && std::string_view(variable.value) == "on";
}

bool Core::loadBitmap(const std::string& path, Image& image) {
  std::vector<unsigned char> bytes;
  std::string name = path;
  std::string failure = files_.read(path, largestBitmapFor(image), bytes, name);
  DecodedBitmap decoded;
  // The image's present size is the limit for the decoder. The result is built apart and moved in
  // at the end, so a failure leaves the image as it was.
  if (failure.empty()) failure = decodeBmp(bytes, image.width, image.height, decoded);
  if (!failure.empty()) {
    logLine(frontend_, RETRO_LOG_WARN, "zarnova: cannot load %s: %s", name.c_str(),
            failure.c_str());
    return false;
  }
  Image loaded;
  loaded.width = decoded.width;
  loaded.height = decoded.height;
  loaded.pixels = std::move(decoded.pixels);
  image = std::move(loaded);
  return true;
}

PassInput Core::readFrontendInput() {
  // libretro wants the poll before the states are asked for, once per frame.
  frontend_.inputPoll();
  std::array<PadState, PAD_PORTS> pads{};
  for (unsigned port = 0; port < PAD_PORTS; ++port) {
    std::uint16_t buttons = 0;
    for (unsigned id = 0; id <= RETRO_DEVICE_ID_JOYPAD_R3; ++id) {
      // The button's id is its bit: B (0) and A (8) held together give 0x0101. R3 is id 15, so the
      // ids just fill the 16 bits.
      if (frontend_.inputState(port, RETRO_DEVICE_JOYPAD, 0, id) != 0)
        buttons = static_cast<std::uint16_t>(buttons | (1u << id));
    }
    pads[port].buttons = buttons;
    pads[port].stickAcross = frontend_.inputState(
        port, RETRO_DEVICE_ANALOG, RETRO_DEVICE_INDEX_ANALOG_LEFT, RETRO_DEVICE_ID_ANALOG_X);
  }
  keysHeld_.reset();
  for (const RetroKeyPosition& key : KEY_POSITIONS) {
    if (frontend_.inputState(0, RETRO_DEVICE_KEYBOARD, 0, key.retroKey) != 0)
      keysHeld_.set(key.retroKey);
  }
  return input_.passInput(keysHeld_, pads);
}

void Core::run() {
  if (!platform_ || frontend_.inputPoll == nullptr || frontend_.inputState == nullptr) return;
  // Read even while a demo plays, so that CoreInput's memory of held keys stays current and a key
  // held across the demo's end is not taken for a new press.
  const PassInput live = readFrontendInput();
  if (world_ && world_->gameState != STATE_QUIT) {
    // A demo plays its own input to its end; the player takes over there.
    const bool replaying = demo_ && !demoOver_;
    // world_->pass is the pass last run and passes count from 1, so the input wanted is that of
    // the next one.
    const PassInput input = replaying ? demoInput_->inputAt(world_->pass + 1) : live;
    platform_->input = input;
    const PassOutput output = runPass(*world_, input);
    // The frontend paces the passes: the frame is shown, the rest is its.
    if (output.shown) platform_->present(world_->screen);
    if (logPasses_) {
      logLine(frontend_, RETRO_LOG_DEBUG,
              "zarnova: pass %" PRIu32 " input %04x hash %016" PRIx64
              " state %u cannon %.0f shots %d",
              world_->pass, static_cast<unsigned>(input.held), hashWorld(*world_),
              static_cast<unsigned>(world_->gameState), world_->player.x,
              static_cast<int>(world_->playerShots.count()));
    }
    // `replaying` was settled before the pass, so the pass that ends a demo still goes to the
    // checker, even if it reached STATE_QUIT.
    if (replaying) {
      afterDemoPass();
    } else if (world_->gameState == STATE_QUIT && !shutDownAsked_) {
      // Esc on the title ends the game: the frontend closes it.
      shutDownAsked_ = true;
      frontend_.ask(RETRO_ENVIRONMENT_SHUTDOWN, nullptr);
    }
  }
  // Outside the state test: once the game has quit, the frontend still gets the last frame and its
  // sound.
  if (frontend_.video != nullptr) {
    frontend_.video(platform_->frame.data(), SCREEN_WIDTH, SCREEN_HEIGHT,
                    SCREEN_WIDTH * sizeof(std::uint32_t));
  }
  pushSound();
}

void Core::pushSound() {
  const auto total = [](std::uint32_t phase) {
    return static_cast<std::size_t>(phase) * AUDIO_PERIOD_SAMPLES / AUDIO_PERIOD;
  };
  // The difference of two rounded-down totals carries the fraction. Phase 0 gives 22000 / 47 = 468
  // samples; phase 11 gives 5617 - 5148 = 469. Over 47 frames that is 43 of 468 and 4 of 469,
  // exactly 22000.
  const std::size_t frames = total(audioPhase_ + 1) - total(audioPhase_);
  audioPhase_ = (audioPhase_ + 1) % AUDIO_PERIOD;
  const std::span<std::int16_t> out(audio_.data(), frames * 2);
  mixer_.mix(out);
  // Mixing is done even with nobody to take the samples, so the mixer's state moves on at the same
  // pace. Each sample is a left and right pair, hence the doubled span.
  if (frontend_.audioBatch != nullptr) frontend_.audioBatch(out.data(), frames);
}

void Core::afterDemoPass() {
  const bool same = demoChecker_->checkPass(*world_);
  // A game that quits before the demo's last pass is reported even though its hashes agreed so
  // far. After a mismatch it is not, so the first difference stands.
  if (same && world_->gameState == STATE_QUIT && world_->pass < demo_->passes) {
    demoChecker_->gameEnded(*world_);
  }
  if (!demoChecker_->verdict().matches || world_->pass >= demo_->passes ||
      world_->gameState == STATE_QUIT) {
    endDemo();
  }
}

void Core::endDemo() {
  demoOver_ = true;
  const DemoVerdict& verdict = demoChecker_->verdict();
  sayToPlayer("zarnova: demo " + std::string(verdict.matches ? "verified" : "differs") + ": " +
                  describe(verdict),
              verdict.matches ? RETRO_LOG_INFO : RETRO_LOG_ERROR);
}

void Core::sayToPlayer(const std::string& line, retro_log_level level) {
  // Passed through "%s" so that a percent sign in the text is not read as a format.
  logLine(frontend_, level, "%s", line.c_str());
  retro_message message{line.c_str(), MESSAGE_FRAMES};
  frontend_.ask(RETRO_ENVIRONMENT_SET_MESSAGE, &message);
}

bool Core::saveState(std::span<std::uint8_t> out) {
  if (!world_) return false;
  std::string why;
  // What later frames depend on besides the World: the mixer, the place in the audio period, and
  // the keys held before.
  const CoreExtras extras{mixer_.state(), audioPhase_, input_.memory()};
  if (writeSaveState(*world_, extras, out, why)) return true;
  logLine(frontend_, RETRO_LOG_WARN, "zarnova: cannot save the state: %s", why.c_str());
  return false;
}

bool Core::loadState(std::span<const std::uint8_t> state) {
  if (!world_) return false;
  std::string why;
  CoreExtras extras;
  if (!readSaveState(
          state, *world_, extras, [this](const CoreExtras& e) { return mixer_.restore(e.mixer); },
          why)) {
    logLine(frontend_, RETRO_LOG_WARN, "zarnova: the state is refused: %s", why.c_str());
    return false;
  }
  // Taken over only after the state was accepted. The remainder keeps the phase within 0 to 46, as
  // pushSound does.
  audioPhase_ = extras.audioPhase % AUDIO_PERIOD;
  input_.restore(extras.input);
  // A state from before the end lets Esc ask for the shutdown again; one saved after it does not.
  shutDownAsked_ = world_->gameState == STATE_QUIT;
  // The victory screen's wait draws nothing: draw what it stands on.
  if (world_->gameState == STATE_VICTORY_WAIT) {
    clearScreen(world_->screen);
    drawVictoryScreen(*world_);
    platform_->present(world_->screen);
  }
  if (demo_) {
    demoChecker_->resumeAfter(world_->pass);
    // Worked out afresh, so loading an earlier state resumes a finished replay: in a demo of 100
    // passes, pass 99 leaves one to play and pass 100 none.
    demoOver_ = world_->pass >= demo_->passes;
  }
  return true;
}

}  // namespace zarnova
