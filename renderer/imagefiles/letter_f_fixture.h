#pragma once
// Test pictures: an "F" in red on blue, odd in both sizes, so that flips, transpositions and
// channel swaps all show. Written through the native picture writer itself.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "renderer/driver/pool.h"
#include "renderer/driver/run_state.h"
#include "renderer/imagefiles/native_picture.h"

namespace letterf {

constexpr int kWidth = 13;
constexpr int kHeight = 11;
using Rgb = std::array<std::uint8_t, 3>;
constexpr Rgb kRed = {230, 30, 12};
constexpr Rgb kBlue = {18, 40, 205};

// The bar of the F on the left, its top arm full width, its middle arm shorter.
inline Rgb pixel(int x, int y) {
  const bool stem = x >= 2 && x <= 3 && y >= 1 && y <= 9;
  const bool top = y >= 1 && y <= 2 && x >= 2 && x <= 10;
  const bool middle = y == 5 && x >= 2 && x <= 7;
  return stem || top || middle ? kRed : kBlue;
}

// A pixel line as the engine hands it over: 4 bytes per pixel, the fourth ignored.
inline std::vector<std::uint8_t> engineLine(int y) {
  std::vector<std::uint8_t> line(4 * kWidth);
  for (int x = 0; x < kWidth; ++x) {
    const Rgb colour = pixel(x, y);
    line[4 * x] = colour[0];
    line[4 * x + 1] = colour[1];
    line[4 * x + 2] = colour[2];
    line[4 * x + 3] = std::uint8_t(x * 37);
  }
  return line;
}

// Writes the first `lines` lines of the F into a new native picture of full height.
inline void writeNative(const std::string& fileName, int lines = kHeight) {
  currentRun().options.resumeRender = 0;
  int firstLine = 0;
  NativePicture* picture =
      openNativePicture(fileName.c_str(), kWidth, kHeight, firstLine, kHeight, nullptr);
  for (int y = 0; y < lines; ++y) writeNativeLine(*picture, engineLine(y).data());
  closeNativePicture(*picture);
}

// The F as red, green, blue bytes, with the lines from `lines` on black.
inline std::vector<std::uint8_t> expectedRgb(int lines = kHeight) {
  std::vector<std::uint8_t> rgb(3 * kWidth * kHeight, 0);
  for (int y = 0; y < lines; ++y)
    for (int x = 0; x < kWidth; ++x)
      for (int c = 0; c < 3; ++c) rgb[3 * (y * kWidth + x) + c] = pixel(x, y)[c];
  return rgb;
}

inline std::string readFile(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace letterf
