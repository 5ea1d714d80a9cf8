// Files read and written whole: the asset files and the demos are read the
// same way, and a demo is written so that no one can make the write land
// anywhere but the file named, and the file on disk is always whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace zarnova {

// Reads a regular file whole (opened without waiting, as AssetFile opens
// it). A file over maxBytes is refused before a byte of it is read, in the
// words of whyTooLarge(size) when given. Returns why the file cannot be
// read, in a few words, or nothing.
std::string readWholeFile(const std::string& path, std::size_t maxBytes,
                          const std::function<std::string(std::uint64_t)>& whyTooLarge,
                          std::vector<unsigned char>& bytes);

// Whether writing a file may replace one already under its name.
enum class Replacing { NEVER, A_REGULAR_FILE };

// Writes `bytes` to a new temporary file beside `path` (a fresh name no one
// can guess, created only where nothing is, never through a symbolic link),
// flushed to the disk, then renamed to `path`. Only a regular file is ever
// replaced, and only when `replacing` allows it: a symbolic link, a device or
// a folder under the name is left alone, and so is a file the caller may not
// replace. Returns why it could not be written, in a few words, or nothing;
// the temporary file never stays behind.
std::string writeWholeFile(const std::string& path, std::span<const std::uint8_t> bytes,
                           Replacing replacing);

// The words writeWholeFile and nameTakenBy give for a name that holds a
// regular file which may not be replaced.
inline constexpr const char* ALREADY_THERE = "a file is already there";

// Why a file could not be written under `path` as `replacing` allows, from
// what is under the name now; nothing when it could.
std::string nameTakenBy(const std::string& path, Replacing replacing);

}  // namespace zarnova
