#pragma once
// The VGA register ports the card routines read and write (colour addressing).
#include <cstdint>

namespace videocard {

inline constexpr std::uint16_t kSequencer = 0x3c4;  // index port; data at +1
inline constexpr std::uint16_t kGraphics = 0x3ce;
inline constexpr std::uint16_t kCrt = 0x3d4;
inline constexpr std::uint16_t kMiscWrite = 0x3c2;  // Miscellaneous Output, written here
inline constexpr std::uint16_t kMiscRead = 0x3cc;   // and read back here

}  // namespace videocard
