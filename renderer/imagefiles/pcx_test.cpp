/*
 * Checks the plane coder from two sides: exact bytes for small chosen planes, and a round trip for
 * a long generated one. The helper encode runs encodePcxPlane into a memory sink, and decode
 * undoes the coding independently of the coder. The table pins the form of the output, while the
 * round trip only asks that no pixel is lost or changed.
 */
#include "renderer/imagefiles/pcx.h"
#include "codecs/byte_sink.h"

#include <gtest/gtest.h>

#include <vector>

namespace renderer {
using namespace codecs;

namespace {

struct PlaneCase {
  const char* name;
  std::vector<std::uint8_t> plane;
  std::vector<std::uint8_t> coded;
};

std::vector<std::uint8_t> encode(const std::vector<std::uint8_t>& plane) {
  std::string memory;
  codecs::ByteSink sink = codecs::memorySink(memory);
  encodePcxPlane(sink, plane.data(), plane.size());
  return std::vector<std::uint8_t>(memory.begin(), memory.end());
}

// What a PCX reader makes of the coded bytes.
std::vector<std::uint8_t> decode(const std::vector<std::uint8_t>& coded) {
  std::vector<std::uint8_t> plane;
  for (std::size_t i = 0; i < coded.size(); ++i) {
    if ((coded[i] & 0xC0) == 0xC0) {
      // The low six bits are the count. A byte must follow a count byte, which holds for whatever
      // encodePcxPlane writes.
      plane.insert(plane.end(), coded[i] & 0x3F, coded[i + 1]);
      ++i;
    } else {
      plane.push_back(coded[i]);
    }
  }
  return plane;
}

TEST(PcxPlaneTest, CodesRunsAndEscapes) {
  const std::vector<PlaneCase> cases = {
      {"run then single", {7, 7, 7, 7, 9}, {0xC3, 7, 7, 9}},
      {"64 equal", std::vector<std::uint8_t>(64, 5), {0xFF, 5, 5}},
      {"lone high byte", {0xC0, 1, 0xFE}, {0xC1, 0xC0, 1, 0xC1, 0xFE}},
      {"high run", {0xD0, 0xD0, 0xD0}, {0xC2, 0xD0, 0xC1, 0xD0}},
      {"single", {3}, {3}},
      {"pair", {4, 4}, {0xC1, 4, 4}},
  };
  for (const PlaneCase& c : cases) {
    EXPECT_EQ(encode(c.plane), c.coded) << c.name;
  }
}

TEST(PcxPlaneTest, EveryPlaneDecodesBackToItself) {
  std::vector<std::uint8_t> plane;
  // A fixed seed and wrapping unsigned arithmetic give the same plane in each run.
  unsigned seed = 12345;
  for (int i = 0; i < 4000; ++i) {
    seed = seed * 1103515245u + 12345u;
    // Lengths run from 1 to 140, so the longest need several pairs: 140 is coded as 63, 63, 13 and
    // a single byte.
    const int runLength = 1 + (seed >> 16) % 140;
    const std::uint8_t value = std::uint8_t(seed >> 8);
    // Lengths divisible by 3 shrink to one byte, which mixes lone values, high ones included,
    // between the long runs.
    plane.insert(plane.end(), runLength % 3 == 0 ? 1 : runLength, value);
  }
  EXPECT_EQ(decode(encode(plane)), plane);
}

}  // namespace

}  // namespace renderer
