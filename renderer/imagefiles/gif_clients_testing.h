#pragma once
// Test helpers of the GIF export and the texture loaders: native pictures drawn from a
// function, the real clients (ImageMagick, giflib's tools) run in the test's directory, and
// what they tell about a GIF file.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "renderer/runtime/run_state.h"
#include "renderer/imagefiles/native_picture.h"

namespace renderer {

namespace gifclients {

using Bytes = std::vector<std::uint8_t>;
using Rgb = std::array<std::uint8_t, 3>;
using Drawing = std::function<Rgb(int x, int y)>;

inline std::string readFile(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void writeFile(const std::string& name, const std::string& bytes) {
  std::ofstream out(name, std::ios::binary);
  out << bytes;
}

struct Command {
  int status;
  std::string out;
  std::string err;
};

inline Command run(const std::string& command) {
  const int status = std::system((command + " >client.out 2>client.err").c_str());
  return {status, readFile("client.out"), readFile("client.err")};
}

// Writes a native picture through the renderer's own writer.
inline void writeNative(const std::string& fileName, int width, int height, const Drawing& draw) {
  currentRun().options.resumeRender = 0;
  int firstLine = 0;
  NativePicture* picture =
      openNativePicture(fileName.c_str(), width, height, firstLine, height, nullptr);
  std::vector<std::uint8_t> line(4 * static_cast<std::size_t>(width));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Rgb colour = draw(x, y);
      for (int c = 0; c < 3; ++c) line[4 * x + c] = colour[c];
    }
    writeNativeLine(*picture, line.data());
  }
  closeNativePicture(*picture);
}

inline Bytes drawnRgb(int width, int height, const Drawing& draw) {
  Bytes rgb;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      for (std::uint8_t value : draw(x, y)) rgb.push_back(value);
  return rgb;
}

// The palette indices of the file's image, as giftext dumps them raw.
inline Bytes giflibIndices(const std::string& gif) {
  const Command dump = run("giftext -r " + gif);
  EXPECT_EQ(dump.status, 0) << gif;
  EXPECT_EQ(dump.err, "") << gif;
  return Bytes(dump.out.begin(), dump.out.end());
}

// The global colour table as giftext lists it ("  k: rrh ggh bbh").
inline std::vector<Rgb> giflibColourTable(const std::string& gif) {
  const Command dump = run("giftext -c " + gif);
  EXPECT_EQ(dump.status, 0) << gif;
  std::vector<Rgb> table;
  std::istringstream words(dump.out);
  std::string word;
  while (words >> word) {
    if (word.empty() || word.back() != ':' || word.size() > 4) continue;
    const int index = std::atoi(word.c_str());
    unsigned red = 0, green = 0, blue = 0;
    std::string r, g, b;
    if (!(words >> r >> g >> b)) break;
    if (std::sscanf((r + g + b).c_str(), "%xh%xh%xh", &red, &green, &blue) != 3) continue;
    if (index != static_cast<int>(table.size())) continue;
    table.push_back(Rgb{std::uint8_t(red), std::uint8_t(green), std::uint8_t(blue)});
  }
  return table;
}

// Every client reads the file without a complaint.
inline void expectCleanForEveryClient(const std::string& gif, int width, int height) {
  const Command identify = run("/usr/bin/identify -format '%m %w %h' " + gif);
  EXPECT_EQ(identify.status, 0);
  EXPECT_EQ(identify.out, "GIF " + std::to_string(width) + " " + std::to_string(height));
  EXPECT_EQ(identify.err, "");
  const Command convert = run("/usr/bin/convert " + gif + " ppm:magick.ppm");
  EXPECT_EQ(convert.status, 0);
  EXPECT_EQ(convert.err, "");
  const Command text = run("giftext " + gif);
  EXPECT_EQ(text.status, 0);
  EXPECT_NE(text.out.find("GIF file terminated normally."), std::string::npos) << text.out;
  EXPECT_EQ(text.err, "");
  const Command build = run("gifbuild -d " + gif);
  EXPECT_EQ(build.status, 0);
  EXPECT_EQ(build.err, "");
  const Command rgb = run("gif2rgb -1 -o giflib.rgb " + gif);
  EXPECT_EQ(rgb.status, 0);
  EXPECT_EQ(rgb.err, "");
}

// The picture as ImageMagick decodes it, red, green, blue per pixel.
inline Bytes magickRgb(const std::string& file) {
  const Command convert = run("/usr/bin/convert " + file + " -depth 8 rgb:magick.rgb");
  EXPECT_EQ(convert.status, 0) << file;
  EXPECT_EQ(convert.err, "") << file;
  const std::string rgb = readFile("magick.rgb");
  return Bytes(rgb.begin(), rgb.end());
}

}  // namespace gifclients

}  // namespace renderer
