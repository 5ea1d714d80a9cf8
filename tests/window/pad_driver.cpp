// zarnova-pad-driver: the game in its real window, run exactly as zarnova runs
// it, with game pads that exist only inside this process (SDL's virtual
// joysticks), plugged in, pressed and pulled out by lines that a window test
// appends to a command file. A virtual pad must live in the game's own
// process; the game itself stays free of any such hook.
//
//   zarnova-pad-driver COMMAND_FILE            the game
//   zarnova-pad-driver COMMAND_FILE --wait-key  a window that waits for a key,
//       again and again, as the victory screen does, saying "wait ended" on
//       standard output each time a wait ends
//
// Commands, one a line (pads are numbered from 1 in the order plugged in):
//   plug                  plug in a new pad; says "plugged N"
//   unplug N              pull pad N out; says "unplugged N"
//   press N BUTTON        hold a button down (SDL's names: a, x, start, back,
//   release N BUTTON      dpleft, dpright, leftshoulder, rightshoulder, ...)
//   stick N ACROSS        the left stick's x axis, -32768 to 32767
// A line that is not a command ends the program with status 2.
#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "forwarding_platform.h"
#include "gfx/screen.h"
#include "platform/sdl/sdl_mixer_library.h"
#include "platform/sdl/sdl_platform.h"
#include "shell/main_loop.h"
#include "shell/startup.h"
#include "world/world.h"

namespace zarnova {
namespace {

constexpr int EXIT_BAD_COMMAND = 2;
constexpr int READ_CHUNK = 4096;
// How often the wait-key window looks for its first pad.
constexpr int WAIT_FOR_PAD_MS = 10;

// The lines appended to a file since it was last read; a line still being
// written waits for its end.
class CommandFile {
 public:
  explicit CommandFile(const char* path) : fd_(open(path, O_RDONLY)) {}
  ~CommandFile() {
    if (fd_ >= 0) close(fd_);
  }
  CommandFile(const CommandFile&) = delete;
  CommandFile& operator=(const CommandFile&) = delete;

  bool isOpen() const { return fd_ >= 0; }
  void readNewLines(std::deque<std::string>& lines) {
    char chunk[READ_CHUNK];
    for (ssize_t got = read(fd_, chunk, sizeof chunk); got > 0;
         got = read(fd_, chunk, sizeof chunk)) {
      partial_.append(chunk, static_cast<std::size_t>(got));
    }
    for (std::size_t end = partial_.find('\n'); end != std::string::npos;
         end = partial_.find('\n')) {
      lines.push_back(partial_.substr(0, end));
      partial_.erase(0, end + 1);
    }
  }

 private:
  int fd_;
  std::string partial_;
};

[[noreturn]] void badCommand(const std::string& line) {
  std::fprintf(stderr, "zarnova-pad-driver: not a command: \"%s\"\n", line.c_str());
  std::exit(EXIT_BAD_COMMAND);
}

// The virtual pads and the commands that move them. Buttons and the stick are
// set from the pads' own update, which SDL runs on the game's thread whenever
// it reads its joysticks, so they act even inside a wait for a key; pads are
// plugged in and pulled out only between the game's calls to SDL.
class PadDriver {
 public:
  explicit PadDriver(const char* path) : commands_(path) {}
  bool isOpen() const { return commands_.isOpen(); }
  int plugged() const { return static_cast<int>(pads_.size()); }

  // Between the game's calls to SDL: every command due.
  void runCommands() { run(true); }

 private:
  struct VirtualPad {
    SDL_Joystick* joystick = nullptr;  // null once pulled out
  };

  static void SDLCALL update(void* driver) { static_cast<PadDriver*>(driver)->run(false); }

  void run(bool mayPlug) {
    commands_.readNewLines(pending_);
    while (!pending_.empty()) {
      std::istringstream words(pending_.front());
      std::string verb;
      words >> verb;
      if (verb.empty()) {
        pending_.pop_front();
        continue;
      }
      const bool plugging = verb == "plug" || verb == "unplug";
      if (plugging && !mayPlug) return;
      if (plugging) {
        plugCommand(verb, words);
      } else {
        padCommand(verb, words);
      }
      pending_.pop_front();
    }
  }

  void plugCommand(const std::string& verb, std::istringstream& words) {
    if (verb == "plug") {
      plugIn();
      return;
    }
    pullOut(padNamed(words));
  }

  void padCommand(const std::string& verb, std::istringstream& words) {
    SDL_Joystick* joystick = padNamed(words).joystick;
    if (joystick == nullptr) badCommand(pending_.front());
    if (verb == "stick") {
      int across = 0;
      if (!(words >> across)) badCommand(pending_.front());
      SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, static_cast<Sint16>(across));
      return;
    }
    std::string name;
    words >> name;
    const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(name.c_str());
    if (button == SDL_CONTROLLER_BUTTON_INVALID || (verb != "press" && verb != "release")) {
      badCommand(pending_.front());
    }
    // A virtual game controller's button i is SDL_GameControllerButton i.
    SDL_JoystickSetVirtualButton(joystick, button, verb == "press" ? 1 : 0);
  }

  VirtualPad& padNamed(std::istringstream& words) {
    int number = 0;
    if (!(words >> number) || number < 1 || number > plugged()) badCommand(pending_.front());
    return pads_[static_cast<std::size_t>(number - 1)];
  }

  void plugIn() {
    // The game starts SDL's pads itself; this keeps them running for the
    // driver too, even if the game did not.
    if (!joysticksStarted_ && SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) {
      std::fprintf(stderr, "zarnova-pad-driver: no joysticks: %s\n", SDL_GetError());
      std::exit(EXIT_BAD_COMMAND);
    }
    joysticksStarted_ = true;
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "zarnova test pad";
    desc.userdata = this;
    desc.Update = update;
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    SDL_Joystick* joystick = index < 0 ? nullptr : SDL_JoystickOpen(index);
    if (joystick == nullptr) {
      std::fprintf(stderr, "zarnova-pad-driver: cannot plug in a pad: %s\n", SDL_GetError());
      std::exit(EXIT_BAD_COMMAND);
    }
    pads_.push_back({joystick});
    std::printf("plugged %d\n", plugged());
    std::fflush(stdout);
  }

  void pullOut(VirtualPad& pad) {
    if (pad.joystick == nullptr) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(pad.joystick);
    SDL_JoystickClose(pad.joystick);
    pad.joystick = nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
      if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    }
    std::printf("unplugged %d\n", static_cast<int>(&pad - pads_.data()) + 1);
    std::fflush(stdout);
  }

  CommandFile commands_;
  std::deque<std::string> pending_;
  std::vector<VirtualPad> pads_;
  bool joysticksStarted_ = false;
};

// The window's platform, with the driver's commands run before each of the
// game's calls that reach SDL's events.
class DrivenPlatform final : public ForwardingPlatform {
 public:
  DrivenPlatform(Platform& inner, PadDriver& driver) : ForwardingPlatform(inner), driver_(driver) {}
  void present(const Screen& screen) override {
    driver_.runCommands();
    inner_.present(screen);
  }
  void sleepMs(int milliseconds) override {
    driver_.runCommands();
    inner_.sleepMs(milliseconds);
  }
  // The pause as the game's own: while it waits, SDL updates the pads, and
  // with them the driver's presses (all but plugging in and out).
  bool pauseWanted() override {
    driver_.runCommands();
    return inner_.pauseWanted();
  }

 private:
  PadDriver& driver_;
};

// As zarnova's main.
int runGame(Platform& platform) {
  SdlMixerSoundLibrary soundLibrary;
  auto world = std::make_unique<World>();
  world->platform = &platform;
  world->soundLibrary = &soundLibrary;
  if (!startUp(*world)) return 1;
  runMainLoop(*world);
  shutDown(*world);
  return 0;
}

int waitForKeys(Platform& platform, PadDriver& driver) {
  if (!platform.openWindow()) return 1;
  platform.present(Screen{});
  while (driver.plugged() == 0) {
    if (platform.quitRequested()) return 0;
    platform.sleepMs(WAIT_FOR_PAD_MS);
  }
  std::printf("waiting\n");
  std::fflush(stdout);
  // As the victory screen waits: a pass at a time, until a key or button
  // goes down.
  for (;;) {
    const bool pressed = platform.readInput().isHeld(GameKey::ANY_KEY);
    if (platform.quitRequested()) return 0;
    if (pressed) {
      std::printf("wait ended\n");
      std::fflush(stdout);
    }
    platform.sleepMs(WAIT_FOR_PAD_MS);
  }
}

}  // namespace
}  // namespace zarnova

int main(int argc, char** argv) {
  const std::string usage = "usage: zarnova-pad-driver COMMAND_FILE [--wait-key]\n";
  const bool waitKeyOnly = argc == 3 && std::string(argv[2]) == "--wait-key";
  if (argc != 2 && !waitKeyOnly) {
    std::fputs(usage.c_str(), stderr);
    return zarnova::EXIT_BAD_COMMAND;
  }
  SDL_SetMainReady();
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  zarnova::PadDriver driver(argv[1]);
  if (!driver.isOpen()) {
    std::fprintf(stderr, "zarnova-pad-driver: cannot read %s\n", argv[1]);
    return zarnova::EXIT_BAD_COMMAND;
  }
  int status = 0;
  {
    zarnova::SdlPlatform window;
    zarnova::DrivenPlatform platform(window, driver);
    status = waitKeyOnly ? zarnova::waitForKeys(platform, driver) : zarnova::runGame(platform);
  }
  SDL_Quit();
  return status;
}
