#pragma once
// The SVGA logo picture: 768 bytes of palette (256 entries of red, green, blue, 0..63), then
// 480 rows of 640 colour indices, top row first. No header.
#include <vector>

namespace launcher {

constexpr int kLogoWidth = 640;
constexpr int kLogoHeight = 480;
constexpr int kLogoPaletteBytes = 768;
constexpr int kLogoFileSize = kLogoPaletteBytes + kLogoWidth * kLogoHeight;

// Our own logo: coloured rings and rays around the centre, six-fold like a kaleidoscope, on a
// palette that runs through the hues.
std::vector<unsigned char> makeLogoPicture();

}  // namespace launcher
