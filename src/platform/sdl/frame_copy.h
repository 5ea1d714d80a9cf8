// The one copy a finished frame makes on its way to the display: from the
// game's screen into the texture's memory, whatever that memory's pitch.
#pragma once

#include <cstdint>
#include <cstring>

#include "base/screen_size.h"

namespace zarnova {

constexpr int FRAME_ROW_BYTES = SCREEN_WIDTH * static_cast<int>(sizeof(std::uint32_t));

// Copies the 640 x 480 frame at `source` (rows back to back) to `target`,
// whose rows start `pitch` bytes apart. Rows back to back there too go in
// one block, which the C library copies at full speed for any distance
// between the two.
inline void copyFrame(const std::uint32_t* source, std::uint8_t* target, int pitch) {
  if (pitch == FRAME_ROW_BYTES) {
    std::memcpy(target, source, static_cast<std::size_t>(FRAME_ROW_BYTES) * SCREEN_HEIGHT);
    return;
  }
  const auto* from = reinterpret_cast<const std::uint8_t*>(source);
  for (int y = 0; y < SCREEN_HEIGHT; ++y) {
    std::memcpy(target + static_cast<std::ptrdiff_t>(y) * pitch,
                from + static_cast<std::ptrdiff_t>(y) * FRAME_ROW_BYTES, FRAME_ROW_BYTES);
  }
}

}  // namespace zarnova
