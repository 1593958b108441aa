#pragma once
namespace viewer {

// Brightness, contrast and colour offsets of a shown picture, and the rule that applies them
// to one 8-bit colour.

struct ColourAdjustment {
  int contrast = 0;    // -64..64
  int brightness = 0;  // -64..64
  int red = 0;         // offsets added to each component
  int green = 0;
  int blue = 0;
};

struct Rgb8 {
  unsigned char red = 0, green = 0, blue = 0;
};

bool isNeutral(const ColourAdjustment& adjustment);
bool operator==(const ColourAdjustment& a, const ColourAdjustment& b);

// With k = contrast + brightness each component v becomes v + ((v * k) >> 6) + offset, the
// offsets being red, green, blue minus 2 * contrast. When any of the three results leaves
// 0..255 the colour is left as it was; returns whether it was changed.
bool adjustColour(const ColourAdjustment& adjustment, Rgb8& colour);

// The adjustment that takes pixels already adjusted by `before` towards `now`: the screen's
// pixels are changed in place by it after a key.
ColourAdjustment adjustmentStep(const ColourAdjustment& now, const ColourAdjustment& before);

}  // namespace viewer
