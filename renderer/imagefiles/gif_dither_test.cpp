#include "renderer/imagefiles/gif_dither.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "platform/textscreen.h"
#include "renderer/runtime/pool.h"
#include "renderer/imagefiles/gif_clients_testing.h"
#include "renderer/scene/random.h"
#include "tests/support/testing.h"
#include "renderer/runtime/fresh_run_testing.h"

namespace renderer {

namespace {

using gifclients::Rgb;
using Rows = std::vector<std::vector<int>>;

class DitherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::startFreshRun();
    chooseGreyRampPalette(palette);
  }
  void TearDown() override { releaseHistogram(*histogram); }

  // Every index of the picture through the method, asked for in raster order.
  Rows indices(int method, int width, int height, const gifclients::Drawing& draw) {
    gifclients::writeNative("d.kld", width, height, draw);
    NativeReader reader;
    EXPECT_TRUE(openNativeReader(reader, "d.kld"));
    GifDither dither;
    EXPECT_TRUE(startGifDither(dither, method, reader, palette, *histogram));
    const PixelSource source = ditherPixelSource(dither);
    Rows rows(height, std::vector<int>(width));
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) rows[y][x] = source.indexAt(source.context, x, y);
    finishGifDither(dither);
    closeNativeReader(reader);
    return rows;
  }

  testsupport::TemporaryDirectory directory;
  std::unique_ptr<ColourHistogram> histogram = std::make_unique<ColourHistogram>();
  GifPalette palette;
};

gifclients::Drawing flat(std::uint8_t grey) {
  return [grey](int, int) { return Rgb{grey, grey, grey}; };
}

// Grey 131 lies 3 above the ramp entry 128: only the 7/16 share (3 * 7 / 16 = 1) survives
// the integer division, so each swept pixel pushes one unit to its neighbour on the line.
TEST_F(DitherTest, ErrorDiffusionIsSerpentine) {
  const Rows rows = indices(kFloydSteinberg, 3, 3, flat(131));
  EXPECT_EQ(rows[0], (std::vector<int>{128, 128, 132}));  // left to right: the error goes right
  EXPECT_EQ(rows[1], (std::vector<int>{132, 128, 128}));  // right to left: it goes left
  EXPECT_EQ(rows[2], (std::vector<int>{128, 128, 128}));  // the last line spreads nothing
}

// One red pixel on black under the grey ramp: red maps to grey 75, so the error per channel
// is (180, -75, -75) and every share reaches the next line. Worked by hand:
// line 0 (left to right): (2,0) gets 7/16 = (78,-32,-32) -> grey index 22;
// line 1 holds (33,-14,-14) (56,-23,-23) (11,-4,-4); its middle pixel (56 -> 16) sends
// (17,-7,-7) to the left, so (0,1) is (50,...) -> 14, and (12,-5,-5) (2,..) (7,..) below;
// line 2 is looked up as it stands: 2 -> 0, 12 -> 3, 7 -> 1.
TEST_F(DitherTest, ErrorDiffusionReachesTheNextLine) {
  const Rows rows = indices(kFloydSteinberg, 3, 3, [](int x, int y) {
    return x == 1 && y == 0 ? Rgb{255, 0, 0} : Rgb{0, 0, 0};
  });
  EXPECT_EQ(rows[0], (std::vector<int>{0, 75, 22}));
  EXPECT_EQ(rows[1], (std::vector<int>{14, 16, 2}));
  EXPECT_EQ(rows[2], (std::vector<int>{0, 3, 1}));
}

TEST_F(DitherTest, NarrowPicturesSpreadNoError) {
  for (int width : {1, 2}) {
    const Rows rows = indices(kFloydSteinberg, width, 4, flat(131));
    for (const auto& row : rows)
      for (int index : row) EXPECT_EQ(index, 128) << width;
  }
  const Rows wider = indices(kFloydSteinberg, 3, 4, flat(131));
  EXPECT_EQ(wider[0][2], 132);
}

TEST_F(DitherTest, ErrorDiffusionShowsItsProgressPerLine) {
  indices(kFloydSteinberg, 4, 3, flat(50));
  const std::string transcript = platform::consoleTranscript();
  EXPECT_NE(transcript.find("\r33%"), std::string::npos) << transcript;
  EXPECT_NE(transcript.find("\r66%"), std::string::npos);
  EXPECT_NE(transcript.find("\r100%"), std::string::npos);
}

TEST_F(DitherTest, OrderedDitherRepeatsEveryFourPixelsBothWays) {
  const Rows rows = indices(kOrderedDither, 12, 9, flat(130));
  std::set<int> seen;
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 12; ++x) {
      EXPECT_EQ(rows[y][x], rows[y % 4][x % 4]) << x << "," << y;
      seen.insert(rows[y][x]);
    }
  EXPECT_GT(seen.size(), 2u);
  EXPECT_EQ(rows[0][0], 116);  // 130 - 14 = 116, on the ramp
  EXPECT_EQ(rows[0][3], 144);  // 130 + 16 = 146 -> 144
  EXPECT_EQ(rows[3][0], 136);  // 130 + 6 = 136, on the ramp
}

int cellsWith(const Rows& rows, int index) {
  int count = 0;
  for (const auto& row : rows)
    for (int value : row) count += value == index;
  return count;
}

int largest(const Rows& rows) {
  int result = 0;
  for (const auto& row : rows)
    for (int value : row) result = std::max(result, value);
  return result;
}

TEST_F(DitherTest, DitherOffsetsAreClampedAtBothEnds) {
  // 10 of the 16 matrix cells are -1 or more: on white they give 253 to 255 after clamping,
  // all of them 63 on the 6-bit scale, which is index 252.
  EXPECT_EQ(cellsWith(indices(kOrderedDither, 4, 4, flat(255)), 252), 10);
  // 9 cells are 1 or less: on black they clamp to 0 or give 2, both 0 on the 6-bit scale.
  EXPECT_EQ(cellsWith(indices(kOrderedDither, 4, 4, flat(0)), 0), 9);
  EXPECT_EQ(largest(indices(kNoiseDither, 16, 16, flat(255))), 252);
  EXPECT_GT(cellsWith(indices(kNoiseDither, 16, 16, flat(0)), 0), 0);
}

TEST_F(DitherTest, NoiseStartsFromTheSeed1962EveryTime) {
  const Rows first = indices(kNoiseDither, 16, 16, flat(130));
  const Rows second = indices(kNoiseDither, 16, 16, flat(130));
  EXPECT_EQ(first, second);
  RandomGenerator generator{kNoiseSeed};
  int channel[3];
  for (int& value : channel) {
    const int raise = generator.next() % 8;
    value = 130 + raise - generator.next() % 8;
  }
  EXPECT_EQ(first[0][0], (77 * (channel[0] >> 2) + 150 * (channel[1] >> 2) + 29 * (channel[2] >> 2)) / 64);
}

TEST_F(DitherTest, AnUnknownMethodNumberMeansErrorDiffusion) {
  const auto draw = [](int x, int y) {
    return Rgb{std::uint8_t(x * 20 + 3), std::uint8_t(y * 30 + 1), std::uint8_t(x * y + 7)};
  };
  EXPECT_EQ(indices(0, 9, 7, draw), indices(kFloydSteinberg, 9, 7, draw));
  EXPECT_EQ(indices(4, 9, 7, draw), indices(kFloydSteinberg, 9, 7, draw));
}

}  // namespace

}  // namespace renderer
