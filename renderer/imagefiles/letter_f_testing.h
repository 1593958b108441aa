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

#include "renderer/runtime/pool.h"
#include "renderer/runtime/run_state.h"
#include "renderer/imagefiles/native_picture.h"

namespace renderer {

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

// Writes the lines firstLine .. endLine - 1 of the F into a new native picture of full
// height, as a render over that line range does.
inline void writeNative(const std::string& fileName, int endLine = kHeight, int firstLine = 0) {
  currentRun().options.resumeRender = 0;
  int first = firstLine;
  NativePicture* picture =
      openNativePicture(fileName.c_str(), kWidth, kHeight, first, endLine, nullptr);
  for (int y = firstLine; y < endLine; ++y) writeNativeLine(*picture, engineLine(y).data());
  closeNativePicture(*picture);
}

// The F as red, green, blue bytes, black outside the lines firstLine .. endLine - 1.
inline std::vector<std::uint8_t> expectedRgb(int endLine = kHeight, int firstLine = 0) {
  std::vector<std::uint8_t> rgb(3 * kWidth * kHeight, 0);
  for (int y = firstLine; y < endLine; ++y)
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

}  // namespace renderer
