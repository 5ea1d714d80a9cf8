// Finding the game's files for the core.
#include "platform/libretro/core_files.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "files/whole_file.h"
#include "platform/libretro/embedded_assets.h"

namespace zarnova {
namespace {

constexpr const char* PLAYERS_FOLDER = "zarnova";

// The game names its files with this system's separator; the built-in copies
// and the system folder take them with '/'.
std::string withSlashes(std::string path) {
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

}  // namespace

std::span<const unsigned char> builtInCopyOf(const std::string& gamePath) {
  const std::string path = withSlashes(gamePath);
  for (std::size_t i = 0; i < EMBEDDED_ASSET_COUNT; ++i) {
    if (EMBEDDED_ASSETS[i].path == path) return {EMBEDDED_ASSETS[i].bytes, EMBEDDED_ASSETS[i].size};
  }
  return {};
}

std::string CoreFiles::playersFolder() const {
  if (systemFolder_.empty()) return {};
  return (std::filesystem::path(systemFolder_) / PLAYERS_FOLDER).string();
}

std::string CoreFiles::read(const std::string& gamePath, std::size_t maxBytes,
                            std::vector<unsigned char>& bytes, std::string& shownName) const {
  bytes.clear();
  const std::string folder = playersFolder();
  if (!folder.empty()) {
    const std::filesystem::path own = std::filesystem::path(folder) / withSlashes(gamePath);
    std::error_code error;
    // Anything under the name counts as the player's (a folder or a FIFO is
    // then refused, not passed over); a dangling link counts as nothing.
    if (std::filesystem::exists(std::filesystem::symlink_status(own, error)) &&
        std::filesystem::exists(own, error)) {
      shownName = own.string();
      return readWholeFile(shownName, maxBytes, {}, bytes);
    }
  }
  shownName = "the built-in " + withSlashes(gamePath);
  const std::span<const unsigned char> copy = builtInCopyOf(gamePath);
  if (copy.empty()) return "not built into the core";
  if (copy.size() > maxBytes) return "too large";
  bytes.assign(copy.begin(), copy.end());
  return {};
}

}  // namespace zarnova
