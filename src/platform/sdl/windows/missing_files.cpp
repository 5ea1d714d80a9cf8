// The game reads its files from the working folder, which Explorer sets to
// the program's own folder on a double-click; a shortcut or a command prompt
// may start it in any other folder, and then the files beside the program
// serve. A double-click on zarnova.exe inside the zip (Explorer then copies
// the program alone into a temporary folder) is what the box catches.
#include "platform/sdl/windows/missing_files.h"

#include <SDL.h>
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "gfx/sprites.h"
#include "play/sounds.h"

namespace zarnova {
namespace {

namespace fs = std::filesystem;

// No handle at all (a program of the GUI subsystem started by Explorer or a
// shortcut), or one that leads to nothing.
bool standardErrorLeadsNowhere() {
  const HANDLE handle = ::GetStdHandle(STD_ERROR_HANDLE);
  return handle == nullptr || handle == INVALID_HANDLE_VALUE ||
         ::GetFileType(handle) == FILE_TYPE_UNKNOWN;
}

bool isFile(const fs::path& path) {
  std::error_code error;
  return fs::is_regular_file(path, error);
}

// What is missing, named as the player will find it (the sound folder as a
// whole when it is not there, each sound file when only some are), and what
// the game does without it.
struct Missing {
  std::vector<std::string> names;
  std::vector<std::string> without;
};

// What `folder` lacks of the files (the working folder when empty).
Missing missingFiles(const fs::path& folder) {
  Missing missing;
  if (!isFile(folder / BOSS_BITMAP_FILE)) {
    missing.names.emplace_back(BOSS_BITMAP_FILE);
    missing.without.emplace_back("the boss picture");
  }
  std::error_code error;
  if (!fs::is_directory(folder / SOUND_FOLDER, error)) {
    missing.names.push_back(std::string(SOUND_FOLDER) + "\\");
    missing.without.emplace_back("sound");
    return missing;
  }
  const std::size_t before = missing.names.size();
  for (int id = 0; id < SOUND_COUNT; ++id) {
    const std::string path = soundPath(static_cast<SoundId>(id));
    if (!isFile(folder / path)) missing.names.push_back(path);
  }
  if (missing.names.size() > before) missing.without.emplace_back("some of its sounds");
  return missing;
}

// "a", "a and b", "a, b and c".
std::string listed(const std::vector<std::string>& names) {
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) text += i + 1 == names.size() ? " and " : ", ";
    text += names[i];
  }
  return text;
}

// The folder that holds the running program, or nothing.
fs::path programFolder() {
  std::wstring name(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        ::GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
    if (length == 0) return {};
    // A name cut to fit fills the whole buffer.
    if (length < name.size()) {
      name.resize(length);
      return fs::path(name).parent_path();
    }
    name.resize(name.size() * 2);
  }
}

}  // namespace

void findFilesBesideTheProgram() {
  const std::size_t missingHere = missingFiles({}).names.size();
  if (missingHere == 0) return;
  const fs::path folder = programFolder();
  std::error_code error;
  if (folder.empty() || fs::equivalent(folder, fs::current_path(error), error)) return;
  if (missingFiles(folder).names.size() < missingHere) fs::current_path(folder, error);
}

void tellOfMissingFilesWithoutConsole() {
  if (!standardErrorLeadsNowhere()) return;
  const Missing missing = missingFiles({});
  if (missing.names.empty()) return;
  std::error_code error;
  const std::u8string folder = fs::current_path(error).u8string();
  const std::string line = listed(missing.names) + (missing.names.size() == 1 ? " is" : " are") +
                           " not in " + std::string(folder.begin(), folder.end()) +
                           ", so the game plays without " + listed(missing.without) +
                           ": unpack the whole zip and start zarnova.exe in its folder.";
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, "zarnova", line.c_str(), nullptr);
}

}  // namespace zarnova
