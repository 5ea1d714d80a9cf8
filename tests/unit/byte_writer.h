// Little-endian byte building for tests that make their own files (WAV and
// MP3 headers, damaged bitmaps).
#pragma once

#include <cstdint>
#include <vector>

namespace zarnova::test {

using Bytes = std::vector<unsigned char>;

inline void put16(Bytes& out, std::uint32_t v) {
  out.push_back(static_cast<unsigned char>(v & 0xFF));
  out.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
}

inline void put32(Bytes& out, std::uint32_t v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}

inline void putText(Bytes& out, const char* text) {
  for (; *text != '\0'; ++text)
    out.push_back(static_cast<unsigned char>(*text));
}

}  // namespace zarnova::test
