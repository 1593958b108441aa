#pragma once
// The archive's check value: CRC-16 with the reflected polynomial A001h, start value 0.
#include <cstddef>
#include <cstdint>

namespace launcher {

std::uint16_t updateArchiveCrc(std::uint16_t crc, const unsigned char* bytes, std::size_t count);

}  // namespace launcher
