/*
 * Checks the pixel conversions and the palette functions against small values worked out by hand:
 * high-colour packing and its way back, decoded rows in their kept form, and the DAC entries. For
 * full-colour rows in 256 colours the tests look the kept index up in the fixed map, so they
 * compare the colour it stands for and not the index itself.
 */
#include "viewer/display/picture_pixels.h"

#include <gtest/gtest.h>

#include "videocard/cards.h"
#include "viewer/display/picture_palette.h"

namespace viewer {
using namespace videocard;

namespace {

TEST(HighColourPacking, RedIsHighestAndRoundTripsTheKeptBits) {
  std::uint8_t out[3] = {};
  // Red fills bits 10 to 14, and blue 8 >> 3 = 1 lands in bit 0.
  packHighColour(kColourHigh15, false, {0xff, 0x00, 0x08}, out);
  EXPECT_EQ(out[0] | out[1] << 8, 0x7c01);
  // Green fills bits 5 to 10 and red 8 >> 3 = 1 lands in bit 11, which together make 0x0fe0.
  packHighColour(kColourHigh16, false, {0x08, 0xff, 0x00}, out);
  EXPECT_EQ(out[0] | out[1] << 8, 0x0fe0 | 0x0800);
  packHighColour(kColourTrue24, false, {1, 2, 3}, out);
  EXPECT_EQ((std::vector<int>{out[0], out[1], out[2]}), (std::vector<int>{3, 2, 1}));
  packHighColour(kColourTrue24, true, {1, 2, 3}, out);
  EXPECT_EQ((std::vector<int>{out[0], out[1], out[2]}), (std::vector<int>{1, 2, 3}));
  for (int colourClass : {kColourHigh15, kColourHigh16, kColourTrue24}) {
    // The low three bits of each component are clear, so even a five-bit channel brings the value
    // back exactly.
    packHighColour(colourClass, false, {0xf8, 0x80, 0x18}, out);
    const Rgb8 back = unpackHighColour(colourClass, false, out);
    EXPECT_EQ(back.red, 0xf8);
    EXPECT_EQ(back.green, 0x80);
    EXPECT_EQ(back.blue, 0x18);
  }
}

TEST(KeptPixels, PaletteModesKeepIndexesAndHighColourModesKeepColours) {
  ColourMap map;
  map.count = 2;
  map.red[1] = 200;
  map.green[1] = 100;
  map.blue[1] = 50;
  const std::uint8_t indexes[2] = {1, 0};
  std::uint8_t kept[6] = {};
  keepDecodedPixels({1, ColourSpace::rgb, true}, &map, kColour256, indexes, 2, kept);
  EXPECT_EQ(kept[0], 1);
  EXPECT_EQ(kept[1], 0);
  // The same indexes now become colours from the map. Entry 0 was not set and is expected to be
  // black.
  keepDecodedPixels({1, ColourSpace::rgb, true}, &map, kColourHigh16, indexes, 2, kept);
  EXPECT_EQ((std::vector<int>(kept, kept + 6)), (std::vector<int>{200, 100, 50, 0, 0, 0}));
  const std::uint8_t grey[2] = {7, 250};
  // A null map is allowed here because the row is not colour-mapped; each grey value is repeated
  // three times.
  keepDecodedPixels({1, ColourSpace::grey, false}, nullptr, kColourTrue24, grey, 2, kept);
  EXPECT_EQ((std::vector<int>(kept, kept + 6)), (std::vector<int>{7, 7, 7, 250, 250, 250}));
  const std::uint8_t rgb[3] = {255, 255, 0};
  keepDecodedPixels({3, ColourSpace::rgb, false}, nullptr, kColour256, rgb, 1, kept);
  const ColourMap fixed = threeThreeTwoColourMap();
  // The kept index is 7 << 5 | 7 << 2 = 252, whose blue bits are zero.
  EXPECT_EQ(fixed.red[kept[0]], 255);
  EXPECT_EQ(fixed.green[kept[0]], 255);
  EXPECT_EQ(fixed.blue[kept[0]], 0);
}

TEST(KeptPixels, FullColourIn256ColoursTakesTheNearestFixedColour) {
  const ColourMap fixed = threeThreeTwoColourMap();
  // A dark night blue, a mid grey, and red and blue just past half their first level with
  // green just short of it.
  const std::uint8_t rgb[9] = {20, 24, 60, 128, 128, 128, 19, 17, 43};
  std::uint8_t kept[3] = {};
  keepDecodedPixels({3, ColourSpace::rgb, false}, nullptr, kColour256, rgb, 3, kept);
  // The third pixel sits at the rounding edge: 19 x 7 + 127 = 260 reaches red level 1 (36), 17 x 7
  // + 127 = 246 stays at green level 0, and 43 x 3 + 127 = 256 reaches blue level 1 (85).
  const int expected[9] = {36, 36, 85, 145, 145, 170, 36, 0, 85};
  for (int pixel = 0; pixel < 3; ++pixel) {
    EXPECT_EQ(fixed.red[kept[pixel]], expected[pixel * 3]) << pixel;
    EXPECT_EQ(fixed.green[kept[pixel]], expected[pixel * 3 + 1]) << pixel;
    EXPECT_EQ(fixed.blue[kept[pixel]], expected[pixel * 3 + 2]) << pixel;
  }
}

TEST(KeptPixels, JpegColoursAreConvertedFromYcbcr) {
  // Pure red (76, 85, 255) and a mid grey.
  const std::uint8_t ycbcr[6] = {76, 85, 255, 128, 128, 128};
  std::uint8_t kept[6] = {};
  keepDecodedPixels({3, ColourSpace::ycbcr, false}, nullptr, kColourTrue24, ycbcr, 2, kept);
  // The red pixel may be off by one through rounding, while the mid grey has neutral chroma and
  // must come out exact.
  EXPECT_NEAR(kept[0], 255, 1);
  EXPECT_NEAR(kept[1], 0, 1);
  EXPECT_NEAR(kept[2], 0, 1);
  EXPECT_EQ((std::vector<int>(kept + 3, kept + 6)), (std::vector<int>{128, 128, 128}));
}

TEST(Palette, LoadsAdjustedEntriesForTheDac) {
  ColourMap map;
  map.count = 3;
  map.red[0] = 40, map.green[0] = 100, map.blue[0] = 200;
  map.red[1] = 255, map.green[1] = 255, map.blue[1] = 250;
  map.red[2] = 4, map.green[2] = 0, map.blue[2] = 0;
  map.red[9] = 0;  // unused entries do not count for the text colours
  PicturePalette palette;
  preparePalette(palette, map, false);
  // The sums of the used entries are 340, 760 and 4, so entry 1 is the brightest and entry 2 the
  // darkest.
  EXPECT_EQ(brightestPixel(palette, kColour256), 1);
  EXPECT_EQ(darkestPixel(palette, kColour256), 2);
  const ColourAdjustment brighter{0, 16, 0, 0, 0};
  const auto dac = dacColours(palette, kColour256, brighter);
  // The adjustment raises 40, 100 and 200 by a quarter, to 50, 125 and 250; dividing by 4 then
  // gives the six-bit value.
  EXPECT_EQ(dac[0], 50 / 4);
  EXPECT_EQ(dac[1], 125 / 4);
  EXPECT_EQ(dac[2], 250 / 4);
  EXPECT_EQ(dac[3], 255 / 4);  // would pass 255: left as it is
}

TEST(Palette, SixteenColoursShowGreyLevels) {
  ColourMap map;
  map.count = 2;
  map.red[1] = map.green[1] = map.blue[1] = 255;
  map.red[0] = 100, map.green[0] = 50, map.blue[0] = 0;
  PicturePalette palette;
  preparePalette(palette, map, false);
  EXPECT_EQ(palette.greyLevel[1], 15);
  // 5950 / 1594 gives level 3.
  EXPECT_EQ(palette.greyLevel[0], (30 * 100 + 59 * 50) / 1594);
  EXPECT_EQ(brightestPixel(palette, kColour16), 15);
  const auto dac = dacColours(palette, kColour16, {});
  // With the default adjustment the entries are 2, 6, 10 and so on up to 62.
  for (int k = 0; k < 16; ++k) EXPECT_EQ(dac[3 * k], (16 * k + 8) / 4);
  // The first entry after the sixteen levels must stay zero.
  EXPECT_EQ(dac[3 * 16], 0);
  PicturePalette grey;
  preparePalette(grey, greyColourMap(), true);
  EXPECT_EQ(grey.greyLevel[200], 12);
}

}  // namespace

}  // namespace viewer
