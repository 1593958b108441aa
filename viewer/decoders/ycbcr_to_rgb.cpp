/*
 * Converts pixels with four 256-entry tables computed at compile time, leaving lookups, additions,
 * one shift and clamping for each pixel.
 */
#include "viewer/decoders/ycbcr_to_rgb.h"

namespace viewer {

namespace {

constexpr int kScaleBits = 16;
constexpr int kHalf = 1 << (kScaleBits - 1);

constexpr int fixed(double value) { return static_cast<int>(value * (1 << kScaleBits) + 0.5); }

constexpr YcbcrTables buildTables() {
  YcbcrTables tables{};
  for (int index = 0; index < 256; ++index) {
    const int centred = index - 128;
    // Arithmetic shifts round towards minus infinity; adding the half first rounds to nearest.
    tables.crToRed[index] = (fixed(1.40200) * centred + kHalf) >> kScaleBits;
    tables.cbToBlue[index] = (fixed(1.77200) * centred + kHalf) >> kScaleBits;
    // The constant is made positive and negated afterwards, because adding 0.5 and truncating
    // rounds to nearest only for positive values.
    tables.crToGreen[index] = -fixed(0.71414) * centred;
    tables.cbToGreen[index] = -fixed(0.34414) * centred + kHalf;
  }
  return tables;
}

constexpr YcbcrTables kTables = buildTables();

std::uint8_t clampByte(int value) {
  return static_cast<std::uint8_t>(value < 0 ? 0 : value > 255 ? 255 : value);
}

}  // namespace

const YcbcrTables& ycbcrTables() { return kTables; }

void ycbcrRowToRgb(const YcbcrTables& tables, const std::uint8_t* ycbcr, std::uint8_t* rgb,
                   int width) {
  for (int pixel = 0; pixel < width; ++pixel, ycbcr += 3, rgb += 3) {
    // All three inputs are read before any output is written, which is what allows converting a
    // row in place.
    const int luma = ycbcr[0];
    const int cb = ycbcr[1];
    const int cr = ycbcr[2];
    // The two scaled terms are added before the shift, so green is rounded once.
    const int green = luma + ((tables.cbToGreen[cb] + tables.crToGreen[cr]) >> kScaleBits);
    rgb[0] = clampByte(luma + tables.crToRed[cr]);
    rgb[1] = clampByte(green);
    rgb[2] = clampByte(luma + tables.cbToBlue[cb]);
  }
}

}  // namespace viewer
