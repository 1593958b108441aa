#pragma once
// The JFIF colour conversion from Y, Cb, Cr to red, green, blue, in table form, for the rows
// the display packs itself.
#include <cstdint>

#include "viewer/colour_adjust.h"

struct YcbcrTables {
  int redFromCr[256];
  int blueFromCb[256];
  int greenFromCb[256];  // scaled by 65536
  int greenFromCr[256];  // scaled by 65536
};

const YcbcrTables& ycbcrTables();

Rgb8 ycbcrToRgb(std::uint8_t y, std::uint8_t cb, std::uint8_t cr);
