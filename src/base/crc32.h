// CRC-32 with the polynomial of zip and PNG: the checksum of demo files and
// of the PNG chunks the icon writer makes.
#pragma once

#include <cstdint>
#include <span>

namespace zarnova {

std::uint32_t crc32Of(std::span<const std::uint8_t> bytes);

}  // namespace zarnova
