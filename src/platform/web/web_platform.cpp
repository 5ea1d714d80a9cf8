// The web platform over emscripten's html5.h and the glue: key and focus
// events kept in a held-key table beside the keys the page's touch buttons
// and pads hold, and frames handed to the canvas. It never waits: the page's
// host (web_main.cpp) rests and pauses between browser timers.
#include "platform/web/web_platform.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <string_view>
#include <vector>

#include "base/mix64.h"
#include "door/key_map.h"
#include "door/keys.h"
#include "platform/web/web_bitmap.h"
#include "platform/web/web_glue.h"
#include "platform/web/web_keys.h"

namespace zarnova {
namespace {

constexpr std::size_t FRAME_PIXELS = static_cast<std::size_t>(SCREEN_WIDTH) * SCREEN_HEIGHT;

// The keys the game reads: the browser does nothing else with them (no
// scrolling on arrows and Space, no print dialog on Ctrl+P).
bool isGameKey(int scanCode) {
  return rowWithCode(scanCode) != nullptr;
}

// 0xAARRGGBB to the canvas's R, G, B, A bytes (little-endian 0xAABBGGRR),
// opaque whatever alpha the pixel carries.
std::uint32_t toCanvasPixel(Color c) {
  return 0xFF000000u | (c & 0x0000FF00u) | ((c >> 16) & 0xFFu) | ((c & 0xFFu) << 16);
}

}  // namespace

struct WebPlatform::State {
  bool open = false;
  // Held keys by set-1 code: the main key and its twin (keypad and arrows,
  // left and right Ctrl and Alt, both Enters) separately, so releasing one
  // leaves the other held.
  std::array<bool, KEY_CODE_COUNT> mainHeld{};
  std::array<bool, KEY_CODE_COUNT> twinHeld{};
  // Which keys the page's touch buttons and pads held at the last look
  // (once a pass).
  std::array<bool, KEY_CODE_COUNT> pageHeld{};
  // Presses counted: the keyboard's, and touch's and pads'; and how many the
  // last readInput saw: any more make ANY_KEY.
  std::uint64_t presses = 0;
  std::uint64_t pagePresses = 0;
  std::uint64_t pressesRead = 0;
  // Presses counted when the pause began: one more ends it.
  std::uint64_t pressesBeforePause = 0;
  // The Pause key went down, or the page lost the focus or was hidden,
  // since the last pauseWanted.
  bool pauseAsked = false;
  std::vector<std::uint32_t> canvasPixels = std::vector<std::uint32_t>(FRAME_PIXELS);

  bool isHeld(int scanCode) const {
    const auto code = static_cast<std::size_t>(scanCode);
    return mainHeld[code] || twinHeld[code] || pageHeld[code];
  }

  // The page's touch buttons and pads hold the keys of the key table, in
  // its order.
  void pollPage() {
    std::array<unsigned char, KEY_TABLE.size()> held{};
    pagePresses = static_cast<std::uint64_t>(
        zarnova_page_input_poll(held.data(), static_cast<int>(held.size())));
    pageHeld.fill(false);
    for (std::size_t i = 0; i < held.size(); ++i) {
      if (held[i] != 0) pageHeld[static_cast<std::size_t>(KEY_TABLE[i].scanCode)] = true;
    }
  }

  void setHeld(WebKey key, bool down) {
    auto& table = key.slot == KeySlot::MAIN ? mainHeld : twinHeld;
    table[static_cast<std::size_t>(key.scanCode)] = down;
  }

  // Every press so far: the keyboard's, and touch's and pads' at a new look.
  std::uint64_t pressesNow() {
    pollPage();
    return presses + pagePresses;
  }

  void releaseAllKeys() {
    mainHeld.fill(false);
    twinHeld.fill(false);
    pageHeld.fill(false);
  }

  // A key's press: Alt alone and Alt+Enter (which switches full screen) are
  // not presses the victory screen counts; repeats are not presses at all.
  void keyPressed(const EmscriptenKeyboardEvent& event, WebKey key) {
    // The Enter of Alt+Enter reads as held Enter too.
    if (key.scanCode != 0) setHeld(key, true);
    if (event.repeat || key.scanCode == KEY_ALT) return;
    // Pause is no key of the game's; like any key it also ends a pause.
    if (std::string_view(event.code) == PAUSE_KEY.web) pauseAsked = true;
    if (key.scanCode == KEY_ENTER && isHeld(KEY_ALT)) {
      zarnova_toggle_fullscreen();
      return;
    }
    ++presses;
  }
};

namespace {

using State = WebPlatform::State;

EM_BOOL onKeyDown(int, const EmscriptenKeyboardEvent* event, void* data) {
  const WebKey key = webKeyOf(event->code);
  static_cast<State*>(data)->keyPressed(*event, key);
  return isGameKey(key.scanCode) ? EM_TRUE : EM_FALSE;
}

EM_BOOL onKeyUp(int, const EmscriptenKeyboardEvent* event, void* data) {
  const WebKey key = webKeyOf(event->code);
  if (key.scanCode != 0) static_cast<State*>(data)->setHeld(key, false);
  return isGameKey(key.scanCode) ? EM_TRUE : EM_FALSE;
}

EM_BOOL onBlur(int, const EmscriptenFocusEvent*, void* data) {
  static_cast<State*>(data)->releaseAllKeys();
  static_cast<State*>(data)->pauseAsked = true;
  return EM_FALSE;
}

EM_BOOL onVisibilityChange(int, const EmscriptenVisibilityChangeEvent* event, void* data) {
  if (event->hidden) {
    static_cast<State*>(data)->releaseAllKeys();
    static_cast<State*>(data)->pauseAsked = true;
  }
  return EM_FALSE;
}

}  // namespace

WebPlatform::WebPlatform(std::uint64_t seed) : randomSeed(seed), state(std::make_unique<State>()) {}

WebPlatform::~WebPlatform() {
  if (state->open) emscripten_html5_remove_all_event_listeners();
}

bool WebPlatform::openWindow() {
  if (state->open) return true;
  if (zarnova_canvas_open() == 0) {
    std::fputs("zarnova: the page has no canvas to show the game on\n", stderr);
    return false;
  }
  State* data = state.get();
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, data, EM_TRUE, onKeyDown);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, data, EM_TRUE, onKeyUp);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, data, EM_TRUE, onBlur);
  emscripten_set_visibilitychange_callback(data, EM_TRUE, onVisibilityChange);
  zarnova_page_set_keys(pageKeyTable().c_str());
  state->open = true;
  return true;
}

void WebPlatform::present(const Screen& screen) {
  if (!state->open) return;
  if (screen.pixels.size() == FRAME_PIXELS) {
    for (std::size_t i = 0; i < FRAME_PIXELS; ++i) {
      state->canvasPixels[i] = toCanvasPixel(screen.pixels[i]);
    }
    zarnova_canvas_show(state->canvasPixels.data());
  }
}

PassInput WebPlatform::readInput() {
  // The page's one look a pass: a second look would take away a tap shorter
  // than a pass, which the page keeps until it is looked at once.
  state->pollPage();
  const std::uint64_t pressesSoFar = state->presses + state->pagePresses;
  const bool wentDown = pressesSoFar != state->pressesRead;
  state->pressesRead = pressesSoFar;
  return passInputOf(
      [&](int scanCode) {
        return scanCode >= 0 && scanCode < KEY_CODE_COUNT && state->isHeld(scanCode);
      },
      wentDown);
}

bool WebPlatform::pauseWanted() {
  // The pad's pause button is seen by the page at its look of a pass.
  const bool asked = state->pauseAsked || zarnova_page_pause_asked() != 0;
  state->pauseAsked = false;
  return asked;
}

void WebPlatform::beginPauseWait() {
  state->releaseAllKeys();
  state->pressesBeforePause = state->pressesNow();
}

bool WebPlatform::pauseWaitOver() {
  const std::uint64_t now = state->pressesNow();
  if (now == state->pressesBeforePause) return false;
  // The press that ended the pause is no news for the game, and a pause
  // asked for meanwhile is over too.
  state->pressesRead = now;
  state->pauseAsked = false;
  zarnova_page_pause_asked();
  return true;
}

std::uint64_t WebPlatform::seedFromClock() {
  // The mixing spreads the clocks' low, fast-changing bits over the whole
  // seed.
  const auto wall = std::chrono::system_clock::now().time_since_epoch().count();
  const auto microseconds = static_cast<std::uint64_t>(emscripten_get_now() * 1000.0);
  return mix64(microseconds ^ mix64(static_cast<std::uint64_t>(wall)));
}

bool WebPlatform::loadBmpInto(const std::string& path, Image& image) {
  return loadBmpThroughBrowser(path, image);
}

}  // namespace zarnova
