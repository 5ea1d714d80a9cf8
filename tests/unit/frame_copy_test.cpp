// The frame's copy into texture memory: every pixel lands in its row at any
// pitch and at any distance of the target from the source, and nothing
// outside the frame's rows is written.
#include "platform/sdl/frame_copy.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace zarnova {
namespace {

TEST(FrameCopy, EveryPixelLandsInItsRowAtEveryPitchAndDistance) {
  std::vector<std::uint32_t> frame(static_cast<std::size_t>(SCREEN_WIDTH) * SCREEN_HEIGHT);
  for (std::size_t i = 0; i < frame.size(); ++i)
    frame[i] = static_cast<std::uint32_t>(i * 2654435761u);
  constexpr std::uint8_t UNTOUCHED = 0xA5;
  const int pitches[] = {FRAME_ROW_BYTES, FRAME_ROW_BYTES + 4, FRAME_ROW_BYTES + 64,
                         FRAME_ROW_BYTES + 4096};
  // Target offsets across a 4 KiB page and a little beyond, in pixels' steps.
  const int offsets[] = {0, 4, 8, 12, 16, 32, 48, 60, 64, 128, 2044, 4032, 4080, 4092, 4096, 4100};
  for (int pitch : pitches) {
    for (int offset : offsets) {
      SCOPED_TRACE(testing::Message() << "pitch " << pitch << ", offset " << offset);
      const std::size_t size = static_cast<std::size_t>(pitch) * SCREEN_HEIGHT;
      std::vector<std::uint8_t> memory(size + static_cast<std::size_t>(offset) + 64, UNTOUCHED);
      std::uint8_t* target = memory.data() + offset;
      copyFrame(frame.data(), target, pitch);
      int wrong = 0;
      for (int y = 0; y < SCREEN_HEIGHT; ++y) {
        const std::uint8_t* row = target + static_cast<std::ptrdiff_t>(y) * pitch;
        if (std::memcmp(row, frame.data() + static_cast<std::size_t>(y) * SCREEN_WIDTH,
                        FRAME_ROW_BYTES) != 0) {
          ++wrong;
        }
        for (int b = FRAME_ROW_BYTES; b < pitch; ++b)
          if (row[b] != UNTOUCHED) ++wrong;
      }
      for (int b = 0; b < offset; ++b)
        if (memory[static_cast<std::size_t>(b)] != UNTOUCHED) ++wrong;
      for (std::size_t b = static_cast<std::size_t>(offset) + size; b < memory.size(); ++b)
        if (memory[b] != UNTOUCHED) ++wrong;
      EXPECT_EQ(wrong, 0);
    }
  }
}

}  // namespace
}  // namespace zarnova
