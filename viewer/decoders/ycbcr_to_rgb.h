#pragma once
// YCbCr -> RGB by the JFIF equations in table form, for the display's high-colour modes:
//   R = Y + 1.402 (Cr - 128)
//   G = Y - 0.34414 (Cb - 128) - 0.71414 (Cr - 128)
//   B = Y + 1.772 (Cb - 128)
#include <cstdint>

namespace viewer {

struct YcbcrTables {
  int crToRed[256];
  int cbToBlue[256];
  int crToGreen[256];  // scaled by 1 << 16, the rounding half included in cbToGreen
  int cbToGreen[256];
};

const YcbcrTables& ycbcrTables();  // built once

// Converts width pixels of Y, Cb, Cr into red, green, blue (in and out may be the same row).
void ycbcrRowToRgb(const YcbcrTables& tables, const std::uint8_t* ycbcr, std::uint8_t* rgb,
                   int width);

}  // namespace viewer
