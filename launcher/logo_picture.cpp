#include "launcher/logo_picture.h"

#include <cmath>

namespace launcher {

namespace {

// Index 15 is the colour the launcher's waiting line is printed in: white, used by no pixel.
constexpr int kTextIndex = 15;

// Hue ramp over the palette: 0..63 components, index 0 black for the background.
void writePalette(std::vector<unsigned char>& picture) {
  for (int index = 1; index < 256; ++index) {
    if (index == kTextIndex) {
      for (int channel = 0; channel < 3; ++channel) picture[index * 3 + channel] = 63;
      continue;
    }
    const double hue = 6.0 * (index - 1) / 255.0;
    const double red = std::fabs(hue - 3.0) - 1.0;
    const double green = 2.0 - std::fabs(hue - 2.0);
    const double blue = 2.0 - std::fabs(hue - 4.0);
    const double components[3] = {red, green, blue};
    for (int channel = 0; channel < 3; ++channel) {
      const double value = components[channel] < 0 ? 0 : components[channel] > 1 ? 1 : components[channel];
      picture[index * 3 + channel] = static_cast<unsigned char>(value * 63.0 + 0.5);
    }
  }
}

}  // namespace

std::vector<unsigned char> makeLogoPicture() {
  std::vector<unsigned char> picture(kLogoFileSize, 0);
  writePalette(picture);
  constexpr double kPi = 3.14159265358979323846;
  for (int row = 0; row < kLogoHeight; ++row) {
    for (int column = 0; column < kLogoWidth; ++column) {
      const double x = column - kLogoWidth / 2.0 + 0.5;
      const double y = row - kLogoHeight / 2.0 + 0.5;
      const double radius = std::sqrt(x * x + y * y);
      if (radius > 230.0) continue;
      const double angle = std::atan2(y, x);
      // Folded into one sixth of the circle and mirrored: the pattern repeats six times.
      double folded = std::fmod(angle + kPi, kPi / 3.0);
      if (folded > kPi / 6.0) folded = kPi / 3.0 - folded;
      const double wave = std::sin(radius / 14.0 + 9.0 * folded) * std::cos(radius / 37.0);
      int index = 1 + static_cast<int>((radius / 230.0 * 200.0 + wave * 50.0 + 300.0)) % 255;
      if (index == kTextIndex) ++index;
      picture[kLogoPaletteBytes + row * kLogoWidth + column] = static_cast<unsigned char>(index);
    }
  }
  return picture;
}

}  // namespace launcher
