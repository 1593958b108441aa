/*
 * Applies contrast, brightness and colour offsets to single colours and derives the step between
 * two settings; it keeps no state between calls.
 */
#include "viewer/display/colour_adjust.h"

namespace viewer {

bool isNeutral(const ColourAdjustment& adjustment) {
  return adjustment == ColourAdjustment{};
}

bool operator==(const ColourAdjustment& a, const ColourAdjustment& b) {
  return a.contrast == b.contrast && a.brightness == b.brightness && a.red == b.red &&
         a.green == b.green && a.blue == b.blue;
}

namespace {

// Right shift of a negative product rounds towards minus infinity, as the 16-bit code did.
int adjustedComponent(int value, int factor, int offset) {
  // For value 100 and factor 16 the product adds 1600 >> 6 = 25; if that factor is all contrast,
  // the offset includes -32 and the result is 93.
  return value + ((value * factor) >> 6) + offset;
}

bool inByteRange(int value) { return value >= 0 && value <= 255; }

}  // namespace

bool adjustColour(const ColourAdjustment& adjustment, Rgb8& colour) {
  const int factor = adjustment.contrast + adjustment.brightness;
  const int shift = 2 * adjustment.contrast;
  const int red = adjustedComponent(colour.red, factor, adjustment.red - shift);
  const int green = adjustedComponent(colour.green, factor, adjustment.green - shift);
  const int blue = adjustedComponent(colour.blue, factor, adjustment.blue - shift);
  // All three results are tested before any is stored, so a colour is never changed in part.
  if (!inByteRange(red) || !inByteRange(green) || !inByteRange(blue)) return false;
  colour.red = static_cast<unsigned char>(red);
  colour.green = static_cast<unsigned char>(green);
  colour.blue = static_cast<unsigned char>(blue);
  return true;
}

ColourAdjustment adjustmentStep(const ColourAdjustment& now, const ColourAdjustment& before) {
  // Fields are subtracted one by one, so equal settings give a neutral step.
  return {now.contrast - before.contrast, now.brightness - before.brightness,
          now.red - before.red, now.green - before.green, now.blue - before.blue};
}

}  // namespace viewer
