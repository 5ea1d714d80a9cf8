// Reading and writing whole files over the portable file calls.
#include "files/whole_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

#include "files/asset_file.h"
#include "files/file_calls.h"

namespace zarnova {
namespace {

// Enough tries to step past names taken by chance; a name taken on purpose
// each time is a folder someone else controls.
constexpr int NAME_TRIES = 16;

// A dot, 16 hexadecimal digits from the system's random source and ".part".
std::string freshSuffix(std::random_device& source) {
  static constexpr char DIGITS[] = "0123456789abcdef";
  std::string suffix = ".";
  for (int word = 0; word < 2; ++word) {
    std::uint32_t bits = source();
    for (int i = 0; i < 8; ++i, bits >>= 4)
      suffix += DIGITS[bits & 0xF];
  }
  return suffix + ".part";
}

}  // namespace

std::string readWholeFile(const std::string& path, std::size_t maxBytes,
                          const std::function<std::string(std::uint64_t)>& whyTooLarge,
                          std::vector<unsigned char>& bytes) {
  bytes.clear();
  std::string failure;
  AssetFile file(path, failure);
  if (!file.isOpen()) return failure;
  if (whyTooLarge) {
    if (std::string why = whyTooLarge(file.size()); !why.empty()) return why;
  }
  if (file.size() > maxBytes) {
    return "it holds " + std::to_string(file.size()) + " bytes, more than " +
           std::to_string(maxBytes);
  }
  return file.readAll(maxBytes, bytes);
}

std::string nameTakenBy(const std::string& path, Replacing replacing) {
  std::string kind;
  switch (lookAtName(path, kind)) {
    case NameHolds::NOTHING:
      return {};
    case NameHolds::REGULAR_FILE:
      return replacing == Replacing::A_REGULAR_FILE ? std::string() : ALREADY_THERE;
    case NameHolds::SOMETHING_ELSE:
      break;
  }
  // kind is a kind of file, or the reason the name could not be looked at.
  if (kind.rfind("a ", 0) == 0 || kind == "something else") {
    return "it is " + kind + ", not a regular file";
  }
  return kind;
}

std::string writeWholeFile(const std::string& path, std::span<const std::uint8_t> bytes,
                           Replacing replacing) {
  if (std::string why = nameTakenBy(path, replacing); !why.empty()) return why;
  std::random_device source;
  std::string temporary;
  int fd = -1;
  for (int attempt = 0; attempt < NAME_TRIES && fd < 0; ++attempt) {
    temporary = path + freshSuffix(source);
    fd = createNewFile(temporary);
    if (fd < 0 && errno != EEXIST) return std::strerror(errno);
  }
  if (fd < 0) return "no free name for a temporary file beside it";
  if (std::string why = writeSyncClose(fd, bytes.data(), bytes.size()); !why.empty()) {
    std::remove(temporary.c_str());
    return why;
  }
  // Looked at again right before the rename: what came under the name while
  // the file was written is left alone as well.
  std::string why = nameTakenBy(path, replacing);
  if (why.empty()) {
    why = replacing == Replacing::NEVER ? renameWithoutReplacing(temporary, path)
                                        : replaceFile(temporary, path);
    if (why == std::strerror(EEXIST)) why = ALREADY_THERE;
  }
  if (!why.empty()) std::remove(temporary.c_str());
  return why;
}

}  // namespace zarnova
