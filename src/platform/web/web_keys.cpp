// The PC set-1 codes of the keyboard by KeyboardEvent.code, row by row in code
// order, and the second key of the codes that have one.
#include "platform/web/web_keys.h"

#include <array>
#include <string_view>

#include "door/keys.h"

namespace zarnova {
namespace {

// One row of the table that both lookups below scan: a browser key name, the scan code it stands
// for, and which of the two keys sharing that code it is. Enter and NumpadEnter both carry 28, the
// first as MAIN and the second as TWIN, so the code alone cannot tell them apart.
struct KeyName {
  std::string_view code;
  int scanCode;
  KeySlot slot;
};

// Short names that keep the table's rows narrow; they are local to this file.
constexpr KeySlot M = KeySlot::MAIN;
constexpr KeySlot T = KeySlot::TWIN;

// clang-format off
constexpr std::array KEY_NAMES = std::to_array<KeyName>({
    {"Escape", 1, M}, {"Digit1", 2, M}, {"Digit2", 3, M}, {"Digit3", 4, M},
    {"Digit4", 5, M}, {"Digit5", 6, M}, {"Digit6", 7, M}, {"Digit7", 8, M},
    {"Digit8", 9, M}, {"Digit9", 10, M}, {"Digit0", 11, M}, {"Minus", 12, M},
    {"Equal", 13, M}, {"Backspace", 14, M},
    {"Tab", 15, M}, {"KeyQ", 16, M}, {"KeyW", 17, M}, {"KeyE", 18, M},
    {"KeyR", 19, M}, {"KeyT", 20, M}, {"KeyY", 21, M}, {"KeyU", 22, M},
    {"KeyI", 23, M}, {"KeyO", 24, M}, {"KeyP", 25, M}, {"BracketLeft", 26, M},
    {"BracketRight", 27, M}, {"Enter", 28, M},
    {"ControlLeft", 29, M}, {"KeyA", 30, M}, {"KeyS", 31, M}, {"KeyD", 32, M},
    {"KeyF", 33, M}, {"KeyG", 34, M}, {"KeyH", 35, M}, {"KeyJ", 36, M},
    {"KeyK", 37, M}, {"KeyL", 38, M}, {"Semicolon", 39, M}, {"Quote", 40, M},
    {"Backquote", 41, M},
    {"ShiftLeft", 42, M}, {"Backslash", 43, M}, {"KeyZ", 44, M}, {"KeyX", 45, M},
    {"KeyC", 46, M}, {"KeyV", 47, M}, {"KeyB", 48, M}, {"KeyN", 49, M},
    {"KeyM", 50, M}, {"Comma", 51, M}, {"Period", 52, M}, {"Slash", 53, M},
    {"ShiftRight", 54, M}, {"NumpadMultiply", 55, M}, {"AltLeft", 56, M},
    {"Space", 57, M}, {"CapsLock", 58, M},
    {"F1", 59, M}, {"F2", 60, M}, {"F3", 61, M}, {"F4", 62, M}, {"F5", 63, M},
    {"F6", 64, M}, {"F7", 65, M}, {"F8", 66, M}, {"F9", 67, M}, {"F10", 68, M},
    {"NumLock", 69, M}, {"ScrollLock", 70, M},
    {"Numpad7", 71, M}, {"Numpad8", 72, M}, {"Numpad9", 73, M},
    {"NumpadSubtract", 74, M}, {"Numpad4", 75, M}, {"Numpad5", 76, M},
    {"Numpad6", 77, M}, {"NumpadAdd", 78, M}, {"Numpad1", 79, M},
    {"Numpad2", 80, M}, {"Numpad3", 81, M}, {"Numpad0", 82, M},
    {"NumpadDecimal", 83, M},
    {"IntlBackslash", 86, M}, {"F11", 87, M}, {"F12", 88, M},
    // The second key of a code: the desktop reads them as the same key.
    {"NumpadEnter", 28, T}, {"ControlRight", 29, T}, {"NumpadDivide", 53, T},
    {"AltRight", 56, T}, {"Home", 71, T}, {"ArrowUp", 72, T}, {"PageUp", 73, T},
    {"ArrowLeft", 75, T}, {"ArrowRight", 77, T}, {"End", 79, T},
    {"ArrowDown", 80, T}, {"PageDown", 81, T}, {"Insert", 82, T},
    {"Delete", 83, T},
});
// clang-format on

constexpr int codeOf(std::string_view name) {
  // Runs at compile time for the assertions below, so a wrong code for one of the names they check
  // stops the build instead of leaving a dead key in the game.
  for (const KeyName& key : KEY_NAMES) {
    if (key.code == name) return key.scanCode;
  }
  // No row uses 0, so it can only mean that the name is not in the table.
  return 0;
}

// The game's own keys land on the codes it polls.
static_assert(codeOf("Escape") == KEY_ESC);
static_assert(codeOf("KeyQ") == KEY_Q);
static_assert(codeOf("KeyO") == KEY_O);
static_assert(codeOf("KeyP") == KEY_P);
// Both keys of a pair must give the same code; the slot is not checked here.
static_assert(codeOf("Enter") == KEY_ENTER && codeOf("NumpadEnter") == KEY_ENTER);
static_assert(codeOf("ControlLeft") == KEY_CTRL && codeOf("ControlRight") == KEY_CTRL);
static_assert(codeOf("KeyL") == KEY_L);
static_assert(codeOf("Space") == KEY_SPACE);
// The left code is 75, which belongs to Numpad4 as MAIN and to ArrowLeft as TWIN, so either key
// steers.
static_assert(codeOf("Numpad4") == KEY_LEFT && codeOf("ArrowLeft") == KEY_LEFT);
static_assert(codeOf("Numpad6") == KEY_RIGHT && codeOf("ArrowRight") == KEY_RIGHT);

}  // namespace

// Scans the rows in order and returns the first whose name matches exactly, capitals included.
// Each name must therefore stay unique, since a second row with the same name would never be
// reached.
WebKey webKeyOf(std::string_view code) {
  for (const KeyName& key : KEY_NAMES) {
    if (key.code == code) return {key.scanCode, key.slot};
  }
  // A name without a row gives a value-initialised WebKey, not an error.
  return {};
}

}  // namespace zarnova
