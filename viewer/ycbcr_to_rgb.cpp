/*
 * Converts single pixels through integer tables built once, on first use, which leaves only
 * additions, one shift and clamping for each pixel.
 */
#include "viewer/ycbcr_to_rgb.h"

#include <algorithm>

namespace {

constexpr int kScaleBits = 16;
constexpr int kHalf = 1 << (kScaleBits - 1);

// Adding 0.5 rounds correctly for positive values only, so negative factors are negated after the
// call.
constexpr int fixedPoint(double value) { return static_cast<int>(value * (1 << kScaleBits) + 0.5); }

YcbcrTables buildTables() {
  YcbcrTables tables{};
  for (int i = 0; i < 256; ++i) {
    const int centred = i - 128;
    // For Cr 255 this is (91881 * 127 + 32768) >> 16 = 178.
    tables.redFromCr[i] = (fixedPoint(1.40200) * centred + kHalf) >> kScaleBits;
    tables.blueFromCb[i] = (fixedPoint(1.77200) * centred + kHalf) >> kScaleBits;
    tables.greenFromCb[i] = -fixedPoint(0.34414) * centred;
    // The green parts stay scaled until they are summed, and kHalf is in this table alone, so the
    // sum is rounded once.
    tables.greenFromCr[i] = -fixedPoint(0.71414) * centred + kHalf;
  }
  return tables;
}

std::uint8_t clamped(int value) { return static_cast<std::uint8_t>(std::clamp(value, 0, 255)); }

}  // namespace

const YcbcrTables& ycbcrTables() {
  static const YcbcrTables tables = buildTables();
  return tables;
}

Rgb8 ycbcrToRgb(std::uint8_t y, std::uint8_t cb, std::uint8_t cr) {
  const YcbcrTables& t = ycbcrTables();
  const int green = y + ((t.greenFromCb[cb] + t.greenFromCr[cr]) >> kScaleBits);
  return {clamped(y + t.redFromCr[cr]), clamped(green), clamped(y + t.blueFromCb[cb])};
}
