/*
 * Folds bytes into a running 16-bit value, one lookup per byte in a table computed at compile
 * time; passing each result back in lets data arrive in pieces.
 */
#include "launcher/archive/archive_crc.h"

#include <array>

namespace launcher {

namespace {

constexpr std::array<std::uint16_t, 256> makeCrcTable() {
  std::array<std::uint16_t, 256> table{};
  for (unsigned value = 0; value < 256; ++value) {
    unsigned crc = value;
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? (crc >> 1) ^ 0xA001u : crc >> 1;
    table[value] = static_cast<std::uint16_t>(crc);
  }
  return table;
}

constexpr std::array<std::uint16_t, 256> kCrcTable = makeCrcTable();

}  // namespace

// A count of 0 returns crc unchanged.
std::uint16_t updateArchiveCrc(std::uint16_t crc, const unsigned char* bytes, std::size_t count) {
  for (std::size_t index = 0; index < count; ++index)
    crc = static_cast<std::uint16_t>((crc >> 8) ^ kCrcTable[(crc ^ bytes[index]) & 0xFF]);
  return crc;
}

}  // namespace launcher
