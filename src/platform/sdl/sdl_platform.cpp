// The game's window, keyboard and clock over SDL2: frames scaled to the window
// with black bars, Alt+Enter full screen, a held-key table kept from SDL's key
// events by physical position (game pads merged in), and the waits the game
// makes.
#include "platform/sdl/sdl_platform.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/mix64.h"
#include "door/key_map.h"
#include "door/keys.h"
#include "platform/sdl/frame_copy.h"
#include "platform/sdl/renderer_choice.h"
#include "platform/sdl/sdl_bitmap.h"
#include "platform/sdl/sdl_gamepad.h"

namespace zarnova {

namespace {

// Sharp whole-number scaling starts at this factor; below it the picture is
// fitted exactly, with smoothing, so that any window shows all of it.
constexpr int SHARP_SCALE_MIN = 2;
// While minimised or hidden, a present rests this long (or until an event)
// so that screens which draw without sleeping do not spin a core.
constexpr Uint32 HIDDEN_REST_MS = 50;
// A long sleepMs wakes this often to redraw a window that was resized.
constexpr Uint32 SLEEP_SLICE_MS = 50;
// A pause sleeps until an event comes, waking this often to hide the pointer.
constexpr int PAUSE_REST_MS = 100;
// The pointer hides over the window after this long without moving.
constexpr Uint64 POINTER_REST_MS = 2000;
constexpr const char* WINDOW_TITLE = "zarnova";
constexpr std::size_t FRAME_PIXELS = static_cast<std::size_t>(SCREEN_WIDTH) * SCREEN_HEIGHT;
// Lock keys keep their state when the window loses the keyboard.
constexpr int LOCK_MODIFIERS = KMOD_NUM | KMOD_CAPS | KMOD_SCROLL;

// The physical keys behind one PC set-1 code: the main one and, for codes the
// keypad shares with the arrow block (or left and right twins), the other.
struct KeyPositions {
  SDL_Scancode main = SDL_SCANCODE_UNKNOWN;
  SDL_Scancode twin = SDL_SCANCODE_UNKNOWN;
};

using KeyTable = std::array<KeyPositions, KEY_CODE_COUNT>;

// The first code of each row of the set-1 table (the game's own keys are in
// door/keys.h), and the codes that have a twin key.
constexpr int KEY_TAB = 15;
constexpr int KEY_LEFT_SHIFT = 42;
constexpr int KEY_F1 = 59;
constexpr int KEY_KEYPAD_7 = 71;
constexpr int KEY_EXTRA_BACKSLASH = 86;
constexpr int KEY_SLASH = 53;
constexpr int KEY_KEYPAD_8 = 72;
constexpr int KEY_KEYPAD_9 = 73;
constexpr int KEY_KEYPAD_1 = 79;
constexpr int KEY_KEYPAD_2 = 80;
constexpr int KEY_KEYPAD_3 = 81;
constexpr int KEY_KEYPAD_0 = 82;
constexpr int KEY_KEYPAD_PERIOD = 83;

constexpr void setRow(KeyTable& table, int firstCode, std::initializer_list<SDL_Scancode> keys) {
  int code = firstCode;
  for (SDL_Scancode key : keys) {
    table[static_cast<std::size_t>(code++)].main = key;
  }
}

constexpr void setTwin(KeyTable& table, int code, SDL_Scancode twin) {
  table[static_cast<std::size_t>(code)].twin = twin;
}

// The set-1 codes of the PC keyboard, row by row in code order.
constexpr KeyTable makeKeyTable() {
  KeyTable t{};
  // clang-format off
  setRow(t, KEY_ESC, {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_1, SDL_SCANCODE_2, SDL_SCANCODE_3,
                      SDL_SCANCODE_4, SDL_SCANCODE_5, SDL_SCANCODE_6, SDL_SCANCODE_7,
                      SDL_SCANCODE_8, SDL_SCANCODE_9, SDL_SCANCODE_0, SDL_SCANCODE_MINUS,
                      SDL_SCANCODE_EQUALS, SDL_SCANCODE_BACKSPACE});
  setRow(t, KEY_TAB, {SDL_SCANCODE_TAB, SDL_SCANCODE_Q, SDL_SCANCODE_W, SDL_SCANCODE_E,
                      SDL_SCANCODE_R, SDL_SCANCODE_T, SDL_SCANCODE_Y, SDL_SCANCODE_U,
                      SDL_SCANCODE_I, SDL_SCANCODE_O, SDL_SCANCODE_P, SDL_SCANCODE_LEFTBRACKET,
                      SDL_SCANCODE_RIGHTBRACKET, SDL_SCANCODE_RETURN});
  setRow(t, KEY_CTRL, {SDL_SCANCODE_LCTRL, SDL_SCANCODE_A, SDL_SCANCODE_S, SDL_SCANCODE_D,
                       SDL_SCANCODE_F, SDL_SCANCODE_G, SDL_SCANCODE_H, SDL_SCANCODE_J,
                       SDL_SCANCODE_K, SDL_SCANCODE_L, SDL_SCANCODE_SEMICOLON,
                       SDL_SCANCODE_APOSTROPHE, SDL_SCANCODE_GRAVE});
  setRow(t, KEY_LEFT_SHIFT, {SDL_SCANCODE_LSHIFT, SDL_SCANCODE_BACKSLASH, SDL_SCANCODE_Z,
                             SDL_SCANCODE_X, SDL_SCANCODE_C, SDL_SCANCODE_V, SDL_SCANCODE_B,
                             SDL_SCANCODE_N, SDL_SCANCODE_M, SDL_SCANCODE_COMMA,
                             SDL_SCANCODE_PERIOD, SDL_SCANCODE_SLASH, SDL_SCANCODE_RSHIFT,
                             SDL_SCANCODE_KP_MULTIPLY, SDL_SCANCODE_LALT, SDL_SCANCODE_SPACE,
                             SDL_SCANCODE_CAPSLOCK});
  setRow(t, KEY_F1, {SDL_SCANCODE_F1, SDL_SCANCODE_F2, SDL_SCANCODE_F3, SDL_SCANCODE_F4,
                     SDL_SCANCODE_F5, SDL_SCANCODE_F6, SDL_SCANCODE_F7, SDL_SCANCODE_F8,
                     SDL_SCANCODE_F9, SDL_SCANCODE_F10, SDL_SCANCODE_NUMLOCKCLEAR,
                     SDL_SCANCODE_SCROLLLOCK});
  setRow(t, KEY_KEYPAD_7, {SDL_SCANCODE_KP_7, SDL_SCANCODE_KP_8, SDL_SCANCODE_KP_9,
                           SDL_SCANCODE_KP_MINUS, SDL_SCANCODE_KP_4, SDL_SCANCODE_KP_5,
                           SDL_SCANCODE_KP_6, SDL_SCANCODE_KP_PLUS, SDL_SCANCODE_KP_1,
                           SDL_SCANCODE_KP_2, SDL_SCANCODE_KP_3, SDL_SCANCODE_KP_0,
                           SDL_SCANCODE_KP_PERIOD});
  setRow(t, KEY_EXTRA_BACKSLASH, {SDL_SCANCODE_NONUSBACKSLASH, SDL_SCANCODE_F11,
                                  SDL_SCANCODE_F12});
  // clang-format on
  setTwin(t, KEY_ENTER, SDL_SCANCODE_KP_ENTER);
  setTwin(t, KEY_CTRL, SDL_SCANCODE_RCTRL);
  setTwin(t, KEY_SLASH, SDL_SCANCODE_KP_DIVIDE);
  setTwin(t, KEY_ALT, SDL_SCANCODE_RALT);
  setTwin(t, KEY_KEYPAD_7, SDL_SCANCODE_HOME);
  setTwin(t, KEY_KEYPAD_8, SDL_SCANCODE_UP);
  setTwin(t, KEY_KEYPAD_9, SDL_SCANCODE_PAGEUP);
  setTwin(t, KEY_LEFT, SDL_SCANCODE_LEFT);
  setTwin(t, KEY_RIGHT, SDL_SCANCODE_RIGHT);
  setTwin(t, KEY_KEYPAD_1, SDL_SCANCODE_END);
  setTwin(t, KEY_KEYPAD_2, SDL_SCANCODE_DOWN);
  setTwin(t, KEY_KEYPAD_3, SDL_SCANCODE_PAGEDOWN);
  setTwin(t, KEY_KEYPAD_0, SDL_SCANCODE_INSERT);
  setTwin(t, KEY_KEYPAD_PERIOD, SDL_SCANCODE_DELETE);
  return t;
}

constexpr KeyTable KEY_TABLE = makeKeyTable();
// Each row lands on its codes: the game's keys, and the ends of the rows.
static_assert(KEY_TABLE[KEY_ESC].main == SDL_SCANCODE_ESCAPE);
static_assert(KEY_TABLE[KEY_Q].main == SDL_SCANCODE_Q);
static_assert(KEY_TABLE[KEY_O].main == SDL_SCANCODE_O);
static_assert(KEY_TABLE[KEY_P].main == SDL_SCANCODE_P);
static_assert(KEY_TABLE[KEY_ENTER].main == SDL_SCANCODE_RETURN);
static_assert(KEY_TABLE[KEY_CTRL].main == SDL_SCANCODE_LCTRL);
static_assert(KEY_TABLE[KEY_L].main == SDL_SCANCODE_L);
static_assert(KEY_TABLE[KEY_ALT].main == SDL_SCANCODE_LALT);
static_assert(KEY_TABLE[KEY_SPACE].main == SDL_SCANCODE_SPACE);
static_assert(KEY_TABLE[KEY_LEFT].main == SDL_SCANCODE_KP_4);
static_assert(KEY_TABLE[KEY_RIGHT].main == SDL_SCANCODE_KP_6);
static_assert(KEY_TABLE[KEY_KEYPAD_PERIOD].main == SDL_SCANCODE_KP_PERIOD);
static_assert(KEY_TABLE[KEY_EXTRA_BACKSLASH + 2].main == SDL_SCANCODE_F12);

bool isAlt(SDL_Scancode key) {
  return key == SDL_SCANCODE_LALT || key == SDL_SCANCODE_RALT;
}

bool isEnter(SDL_Scancode key) {
  return key == SDL_SCANCODE_RETURN || key == SDL_SCANCODE_KP_ENTER;
}

// Where the 640 x 480 picture goes in an output of the given size in pixels.
struct PictureRect {
  SDL_Rect place;
  bool sharp;  // whole-number scale: nearest-neighbour keeps square pixels
};

PictureRect fitPicture(int outputWidth, int outputHeight) {
  const int whole = std::min(outputWidth / SCREEN_WIDTH, outputHeight / SCREEN_HEIGHT);
  long long width = 0;
  long long height = 0;
  if (whole >= SHARP_SCALE_MIN) {
    width = static_cast<long long>(SCREEN_WIDTH) * whole;
    height = static_cast<long long>(SCREEN_HEIGHT) * whole;
  } else {
    // The largest 4:3 rectangle that fits, whether smaller or larger than 1x.
    width = outputWidth;
    height = width * SCREEN_HEIGHT / SCREEN_WIDTH;
    if (height > outputHeight) {
      height = outputHeight;
      width = height * SCREEN_WIDTH / SCREEN_HEIGHT;
    }
  }
  const bool sharp = whole >= SHARP_SCALE_MIN || (width == SCREEN_WIDTH && height == SCREEN_HEIGHT);
  const int w = static_cast<int>(width);
  const int h = static_cast<int>(height);
  return {{(outputWidth - w) / 2, (outputHeight - h) / 2, w, h}, sharp};
}

// What an event means to the game: a key that went down ends the victory
// screen's wait, and a pause.
enum class EventOutcome { NOTHING, KEY_PRESSED, CLOSE_PRESSED };

// The windowed size and place kept while full screen, to come back to.
struct WindowedPlace {
  bool known = false;
  bool maximised = false;
  int x = 0;
  int y = 0;
  int width = SCREEN_WIDTH;
  int height = SCREEN_HEIGHT;
};

// SDL drivers that run without showing anything.
constexpr std::array<std::string_view, 3> INVISIBLE_DRIVERS = {"offscreen", "dummy", "evdev"};

bool isInvisible(std::string_view driver) {
  return std::find(INVISIBLE_DRIVERS.begin(), INVISIBLE_DRIVERS.end(), driver) !=
         INVISIBLE_DRIVERS.end();
}

// When no display answers, SDL falls back to a driver that shows nothing and
// the game would run unseen. Unless a driver is asked for by name
// (SDL_VIDEODRIVER), try only those that show a window; Wayland only where a
// Wayland session says so, sparing its library's complaint elsewhere.
void chooseVisibleDrivers() {
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  if (asked != nullptr && *asked != '\0') return;
  const bool waylandSession = SDL_getenv("WAYLAND_DISPLAY") != nullptr;
  std::string drivers;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const std::string_view driver = SDL_GetVideoDriver(i);
    if (isInvisible(driver) || (driver == "wayland" && !waylandSession)) continue;
    if (!drivers.empty()) drivers += ',';
    drivers += driver;
  }
  if (!drivers.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
}

// glGetString's name for the renderer string.
constexpr unsigned int GL_RENDERER_NAME = 0x1F01;
constexpr const char* GPU_DEVICE_FOLDER = "/dev";

// GL's renderer string from a context on a small hidden window of its own,
// made and dropped before the game's window draws; nothing when no context can
// be made. SDL unloads the GL library again with the window.
std::optional<std::string> probeGlRenderer() {
  SDL_Window* probe = SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1, 1,
                                       SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (probe == nullptr) return std::nullopt;
  std::optional<std::string> name;
  if (SDL_GLContext context = SDL_GL_CreateContext(probe); context != nullptr) {
    using GetString = const unsigned char* (*)(unsigned int);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* text = getString != nullptr ? getString(GL_RENDERER_NAME) : nullptr;
    name = text != nullptr ? reinterpret_cast<const char*>(text) : "";
    SDL_GL_DeleteContext(context);
  }
  SDL_DestroyWindow(probe);
  return name;
}

// Whether a GPU may be there to draw. Windows has no device files to look
// at, and every Windows machine has a display adapter: GL's renderer string
// tells a real GPU from Microsoft's software one ("GDI Generic").
bool mayHaveGpu() {
#ifdef _WIN32
  return true;
#else
  return hasGpuDevice(GPU_DEVICE_FOLDER);
#endif
}

// The renderer for this machine (see platform/renderer_choice.h); GL is
// looked at only when nothing was asked for and a GPU is there to be found.
RendererChoice chooseRendererHere() {
  const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  RendererFacts facts;
  facts.askedDriver = asked != nullptr ? asked : "";
  facts.gpuDeviceFound = facts.askedDriver.empty() && mayHaveGpu();
  std::optional<std::string> glRenderer;
  if (needsGlProbe(facts)) glRenderer = probeGlRenderer();
  facts.glContextMade = glRenderer.has_value();
  if (glRenderer) facts.glRenderer = *glRenderer;
  return chooseRenderer(facts);
}

void reportWindowFailure() {
  std::fprintf(stderr,
               "zarnova: cannot open the game window: %s; is a graphical display available "
               "(DISPLAY / WAYLAND_DISPLAY)?\n",
               SDL_GetError());
}

}  // namespace

struct SdlPlatform::State {
  bool videoStarted = false;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  // SDL's own renderer: its texture is plain memory that no device reset can
  // take, and its window surface is memory that clearing costs a full pass.
  bool softwareRenderer = false;
  // A renderer on a device may lose its textures (a reset); it keeps the
  // last frame shown to fill them again. SDL's own renderer keeps none, so
  // that a frame is copied once on its way to the display.
  std::vector<Color> keptFrame;
  std::array<bool, SDL_NUM_SCANCODES> held{};
  Gamepads gamepads;
  WindowedPlace windowedPlace;
  bool redrawWanted = false;
  // The window's close button (or the system's request to end) was pressed.
  bool quitWanted = false;
  // A key or pad button went down since the last readInput.
  bool keyWentDown = false;
  // The Pause key or the pad's pause button went down, or the window lost
  // the keyboard or was minimised, since the last pauseWanted.
  bool pauseAsked = false;
  // When the pointer last moved over the window, and whether it is shown.
  Uint64 pointerMovedAt = 0;
  bool pointerShown = true;

  bool startVideo();
  bool open();
  bool createDrawing();
  Uint32 textureFormat() const;
  bool createTexture();
  void close();

  bool hasKeyboard() const;
  bool isHeld(SDL_Scancode key) const;
  void setHeld(SDL_Scancode key, bool down);
  void releaseAllKeys();

  void pumpEvents();
  EventOutcome handle(const SDL_Event& event);
  EventOutcome keyPressed(const SDL_KeyboardEvent& key);
  EventOutcome windowChanged(const SDL_WindowEvent& change);
  void toggleFullScreen();
  void enterFullScreen();
  void leaveFullScreen();

  bool isHidden() const;
  bool isFullScreen() const;
  void restWhileHidden();
  void showPointerAsDue();
  void showFrame(const Color* pixels);
  void fillBars(const SDL_Rect& picture, int outputWidth, int outputHeight);
  void draw();
};

bool SdlPlatform::State::startVideo() {
  if (videoStarted) return true;
  // Let a desktop compositor keep running under the game's window.
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  // The game paces itself with its own sleeps; a present never waits for the display.
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  // SDL's software renderer draws straight into the window's own framebuffer.
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  chooseVisibleDrivers();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    reportWindowFailure();
    return false;
  }
  videoStarted = true;
  return true;
}

bool SdlPlatform::State::open() {
  if (!startVideo()) return false;
  window =
      SDL_CreateWindow(WINDOW_TITLE, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, SCREEN_WIDTH,
                       SCREEN_HEIGHT, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window == nullptr) {
    reportWindowFailure();
    close();
    return false;
  }
  // The game reads keys, never text: no text events, no input-method popups.
  SDL_StopTextInput();
  if (!createDrawing()) {
    std::fprintf(stderr, "zarnova: cannot draw in the game window: %s\n", SDL_GetError());
    close();
    return false;
  }
  draw();
  return true;
}

// A GPU's renderer scales the frame to a large screen for nothing; where GL
// runs on the processor, SDL's own renderer does the same work without loading
// a GL driver (a fifth of the memory, half the processor time); when
// acceleration fails, the software renderer takes over.
bool SdlPlatform::State::createDrawing() {
  switch (chooseRendererHere()) {
    case RendererChoice::AS_ASKED:
      renderer = SDL_CreateRenderer(window, -1, 0);
      break;
    case RendererChoice::ACCELERATED:
      renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
      break;
    case RendererChoice::SOFTWARE:
      break;
  }
  if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (renderer == nullptr) return false;
  SDL_RendererInfo info;
  softwareRenderer =
      SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  keptFrame.clear();
  if (!softwareRenderer) keptFrame.assign(FRAME_PIXELS, BACKGROUND_COLOR);
  return createTexture();
}

// SDL's own renderer copies the texture into the window's memory at each
// present: a plain copy when the two share a format, a conversion pixel by
// pixel when they do not. A window of 32-bit XRGB pixels takes the frame's
// bytes as they are: its unused top byte is where the frame keeps an alpha
// that the picture never shows.
Uint32 SdlPlatform::State::textureFormat() const {
  if (softwareRenderer && SDL_GetWindowPixelFormat(window) == SDL_PIXELFORMAT_XRGB8888) {
    return SDL_PIXELFORMAT_XRGB8888;
  }
  return SDL_PIXELFORMAT_ARGB8888;
}

bool SdlPlatform::State::createTexture() {
  texture = SDL_CreateTexture(renderer, textureFormat(), SDL_TEXTUREACCESS_STREAMING, SCREEN_WIDTH,
                              SCREEN_HEIGHT);
  if (texture == nullptr) return false;
  // The frame is opaque whatever alpha its pixels carry.
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  if (!keptFrame.empty()) {
    showFrame(keptFrame.data());
    return true;
  }
  // A new texture holds no frame yet: black until the next present.
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) == 0) {
    for (int y = 0; y < SCREEN_HEIGHT; ++y) {
      Color* row = reinterpret_cast<Color*>(static_cast<Uint8*>(pixels) + y * pitch);
      std::fill(row, row + SCREEN_WIDTH, BACKGROUND_COLOR);
    }
    SDL_UnlockTexture(texture);
  }
  return true;
}

void SdlPlatform::State::close() {
  if (texture != nullptr) SDL_DestroyTexture(texture);
  if (renderer != nullptr) SDL_DestroyRenderer(renderer);
  if (window != nullptr) SDL_DestroyWindow(window);
  texture = nullptr;
  renderer = nullptr;
  window = nullptr;
  // Video only: the sound library closes its own audio.
  if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  videoStarted = false;
}

bool SdlPlatform::State::hasKeyboard() const {
  return window != nullptr && (SDL_GetWindowFlags(window) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

bool SdlPlatform::State::isHeld(SDL_Scancode key) const {
  return key > SDL_SCANCODE_UNKNOWN && key < SDL_NUM_SCANCODES && held[key];
}

void SdlPlatform::State::setHeld(SDL_Scancode key, bool down) {
  if (key > SDL_SCANCODE_UNKNOWN && key < SDL_NUM_SCANCODES) held[key] = down;
}

// Keys released while another window had the keyboard never reach us: forget
// them all, and SDL's modifiers too, so that no Alt stays held to turn the
// next Enter into a full-screen switch. The pads' buttons go the same way.
void SdlPlatform::State::releaseAllKeys() {
  held.fill(false);
  gamepads.releaseAll();
  SDL_SetModState(static_cast<SDL_Keymod>(SDL_GetModState() & LOCK_MODIFIERS));
}

void SdlPlatform::State::pumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    if (handle(event) == EventOutcome::KEY_PRESSED) keyWentDown = true;
  }
  showPointerAsDue();
}

EventOutcome SdlPlatform::State::handle(const SDL_Event& event) {
  if (event.type == SDL_CONTROLLERBUTTONDOWN && event.cbutton.button == PAD_PAUSE_BUTTON) {
    pauseAsked = true;
  }
  // A pad button pressed is a key press; pads come and go among other events.
  if (gamepads.handle(event)) return EventOutcome::KEY_PRESSED;
  switch (event.type) {
    case SDL_MOUSEMOTION:
      pointerMovedAt = SDL_GetTicks64();
      return EventOutcome::NOTHING;
    case SDL_KEYDOWN:
      return keyPressed(event.key);
    case SDL_KEYUP:
      setHeld(event.key.keysym.scancode, false);
      return EventOutcome::NOTHING;
    case SDL_WINDOWEVENT:
      return windowChanged(event.window);
    case SDL_QUIT:
      quitWanted = true;
      return EventOutcome::CLOSE_PRESSED;
    case SDL_RENDER_DEVICE_RESET:
      // The renderer's textures are gone; make the frame's anew.
      SDL_DestroyTexture(texture);
      if (!createTexture()) {
        std::fprintf(stderr, "zarnova: cannot draw in the game window: %s\n", SDL_GetError());
      }
      redrawWanted = true;
      return EventOutcome::NOTHING;
    case SDL_RENDER_TARGETS_RESET:
      redrawWanted = true;
      return EventOutcome::NOTHING;
    default:
      return EventOutcome::NOTHING;
  }
}

EventOutcome SdlPlatform::State::keyPressed(const SDL_KeyboardEvent& key) {
  const SDL_Scancode code = key.keysym.scancode;
  // The Enter of Alt+Enter reads as held Enter too.
  setHeld(code, true);
  if (key.repeat != 0 || isAlt(code)) return EventOutcome::NOTHING;
  // Pause is no key of the game's; like any key it also ends a pause.
  if (code == SDL_SCANCODE_PAUSE) pauseAsked = true;
  if (isEnter(code) && (isHeld(SDL_SCANCODE_LALT) || isHeld(SDL_SCANCODE_RALT))) {
    toggleFullScreen();
    return EventOutcome::NOTHING;
  }
  return EventOutcome::KEY_PRESSED;
}

EventOutcome SdlPlatform::State::windowChanged(const SDL_WindowEvent& change) {
  switch (change.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
      releaseAllKeys();
      pauseAsked = true;
      return EventOutcome::NOTHING;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
      pauseAsked = true;
      return EventOutcome::NOTHING;
    case SDL_WINDOWEVENT_CLOSE:
      quitWanted = true;
      return EventOutcome::CLOSE_PRESSED;
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESTORED:
      redrawWanted = true;
      return EventOutcome::NOTHING;
    default:
      return EventOutcome::NOTHING;
  }
}

void SdlPlatform::State::toggleFullScreen() {
  if ((SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0) {
    leaveFullScreen();
  } else {
    enterFullScreen();
  }
  redrawWanted = true;
}

void SdlPlatform::State::enterFullScreen() {
  windowedPlace.known = true;
  windowedPlace.maximised = (SDL_GetWindowFlags(window) & SDL_WINDOW_MAXIMIZED) != 0;
  SDL_GetWindowPosition(window, &windowedPlace.x, &windowedPlace.y);
  SDL_GetWindowSize(window, &windowedPlace.width, &windowedPlace.height);
  if (SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    std::fprintf(stderr, "zarnova: cannot switch to full screen: %s\n", SDL_GetError());
  }
}

void SdlPlatform::State::leaveFullScreen() {
  SDL_SetWindowFullscreen(window, 0);
  if (!windowedPlace.known) return;
  if (windowedPlace.maximised) {
    SDL_MaximizeWindow(window);
    return;
  }
  SDL_SetWindowSize(window, windowedPlace.width, windowedPlace.height);
  SDL_SetWindowPosition(window, windowedPlace.x, windowedPlace.y);
}

bool SdlPlatform::State::isHidden() const {
  return (SDL_GetWindowFlags(window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
}

bool SdlPlatform::State::isFullScreen() const {
  return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
}

// The pointer is no part of the game: hidden in full screen, and over the
// window once it has stood still a moment; any movement brings it back.
void SdlPlatform::State::showPointerAsDue() {
  if (window == nullptr) return;
  const bool still = SDL_GetTicks64() - pointerMovedAt >= POINTER_REST_MS;
  const bool show = !isFullScreen() && !still;
  if (show == pointerShown) return;
  SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
  pointerShown = show;
}

void SdlPlatform::State::restWhileHidden() {
  SDL_Event event;
  if (SDL_WaitEventTimeout(&event, static_cast<int>(HIDDEN_REST_MS)) != 0 &&
      handle(event) == EventOutcome::KEY_PRESSED) {
    keyWentDown = true;
  }
}

// The frame goes straight into the texture's own memory, in one copy: a
// texture update would copy it once more inside SDL.
void SdlPlatform::State::showFrame(const Color* pixels) {
  void* target = nullptr;
  int pitch = 0;
  if (texture == nullptr || SDL_LockTexture(texture, nullptr, &target, &pitch) != 0) return;
  copyFrame(pixels, static_cast<Uint8*>(target), pitch);
  SDL_UnlockTexture(texture);
}

// The black around the picture, where it does not fill the output. The
// picture itself is copied over every other pixel in the same frame.
void SdlPlatform::State::fillBars(const SDL_Rect& picture, int outputWidth, int outputHeight) {
  const int right = picture.x + picture.w;
  const int bottom = picture.y + picture.h;
  const std::array<SDL_Rect, 4> bars = {{{0, 0, outputWidth, picture.y},
                                         {0, bottom, outputWidth, outputHeight - bottom},
                                         {0, picture.y, picture.x, picture.h},
                                         {right, picture.y, outputWidth - right, picture.h}}};
  std::array<SDL_Rect, 4> shown{};
  int count = 0;
  for (const SDL_Rect& bar : bars) {
    if (bar.w > 0 && bar.h > 0) shown[static_cast<std::size_t>(count++)] = bar;
  }
  if (count > 0) SDL_RenderFillRects(renderer, shown.data(), count);
}

void SdlPlatform::State::draw() {
  redrawWanted = false;
  int outputWidth = 0;
  int outputHeight = 0;
  if (texture == nullptr || SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight) != 0 ||
      outputWidth <= 0 || outputHeight <= 0) {
    return;
  }
  const PictureRect picture = fitPicture(outputWidth, outputHeight);
  SDL_SetTextureScaleMode(texture, picture.sharp ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, SDL_ALPHA_OPAQUE);
  // A device renderer's back buffer holds nothing certain after a present,
  // and clearing it is cheap there; SDL's own renderer would fill the whole
  // window's memory once more, under the picture too.
  if (softwareRenderer) {
    fillBars(picture.place, outputWidth, outputHeight);
  } else {
    SDL_RenderClear(renderer);
  }
  SDL_RenderCopy(renderer, texture, nullptr, &picture.place);
  SDL_RenderPresent(renderer);
}

SdlPlatform::SdlPlatform() : state(std::make_unique<State>()) {}

SdlPlatform::~SdlPlatform() {
  state->close();
}

bool SdlPlatform::openDisplay() {
  return state->startVideo();
}

bool SdlPlatform::openWindow() {
  if (state->window != nullptr) return true;
  if (!state->open()) return false;
  // Pads only once there is a window to play in.
  state->gamepads.start();
  return true;
}

void SdlPlatform::present(const Screen& screen) {
  if (state->window == nullptr) return;
  state->pumpEvents();
  if (screen.pixels.size() == FRAME_PIXELS) {
    if (!state->keptFrame.empty()) {
      std::copy(screen.pixels.begin(), screen.pixels.end(), state->keptFrame.begin());
    }
    state->showFrame(screen.pixels.data());
  }
  if (state->isHidden()) {
    state->restWhileHidden();
    return;
  }
  state->draw();
}

PassInput SdlPlatform::readInput() {
  state->pumpEvents();
  const bool wentDown = state->keyWentDown;
  state->keyWentDown = false;
  const bool focused = state->hasKeyboard();
  return passInputOf(
      [&](int scanCode) {
        if (scanCode < 0 || scanCode >= KEY_CODE_COUNT || !focused) return false;
        const KeyPositions& keys = KEY_TABLE[static_cast<std::size_t>(scanCode)];
        return state->isHeld(keys.main) || state->isHeld(keys.twin) ||
               state->gamepads.isHeld(scanCode);
      },
      wentDown && focused);
}

void SdlPlatform::sleepMs(int milliseconds) {
  state->pumpEvents();
  if (milliseconds <= 0) return;
  // Key presses do not shorten the sleep; a long one still redraws a window
  // that was resized or uncovered meanwhile.
  const Uint64 end = SDL_GetTicks64() + static_cast<Uint64>(milliseconds);
  for (Uint64 now = SDL_GetTicks64(); now < end; now = SDL_GetTicks64()) {
    SDL_Delay(static_cast<Uint32>(std::min<Uint64>(end - now, SLEEP_SLICE_MS)));
    state->pumpEvents();
    if (state->redrawWanted && state->window != nullptr && !state->isHidden()) state->draw();
  }
}

std::uint64_t SdlPlatform::clockSeed() {
  // The mixing spreads the clocks' low, fast-changing bits over the whole
  // seed.
  const auto wall = std::chrono::system_clock::now().time_since_epoch().count();
  return mix64(SDL_GetPerformanceCounter() ^ mix64(static_cast<std::uint64_t>(wall)));
}

bool SdlPlatform::pauseWanted() {
  state->pumpEvents();
  const bool asked = state->pauseAsked;
  state->pauseAsked = false;
  return asked;
}

void SdlPlatform::waitWhilePaused() {
  if (state->window == nullptr) return;
  state->releaseAllKeys();
  state->keyWentDown = false;
  while (!state->quitWanted) {
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, PAUSE_REST_MS) != 0 &&
        state->handle(event) == EventOutcome::KEY_PRESSED) {
      break;
    }
    state->showPointerAsDue();
    if (state->redrawWanted && !state->isHidden()) state->draw();
  }
  // The press that ended the pause is no news for the game, and a pause
  // asked for meanwhile (the keyboard lost and back again) is over too.
  state->keyWentDown = false;
  state->pauseAsked = false;
}

bool SdlPlatform::quitRequested() {
  return state->quitWanted;
}

bool SdlPlatform::loadBmpInto(const std::string& path, Image& image) {
  return zarnova::loadBmpInto(path, image);
}

}  // namespace zarnova
