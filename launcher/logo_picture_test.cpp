#include "launcher/logo_picture.h"

#include <gtest/gtest.h>

namespace launcher {

namespace {

TEST(LogoPicture, PaletteThenSixHundredFortyByFourHundredEightyIndices) {
  const std::vector<unsigned char> picture = makeLogoPicture();
  ASSERT_EQ(picture.size(), 768u + 640u * 480u);
  for (int byte = 0; byte < kLogoPaletteBytes; ++byte) EXPECT_LE(picture[byte], 63) << byte;
  // Black background in the corners, colours in the middle, the same six times around.
  const auto pixel = [&](int x, int y) { return picture[kLogoPaletteBytes + y * kLogoWidth + x]; };
  EXPECT_EQ(pixel(0, 0), 0);
  EXPECT_EQ(pixel(639, 479), 0);
  EXPECT_NE(pixel(320, 240), 0);
  EXPECT_EQ(pixel(320 + 100, 240), pixel(320 - 100 - 1, 240));
  // Colour 15, the waiting line's, is white and no pixel of the picture uses it.
  EXPECT_EQ(picture[15 * 3] + picture[15 * 3 + 1] + picture[15 * 3 + 2], 3 * 63);
  int textColoured = 0;
  for (int y = 0; y < kLogoHeight; ++y)
    for (int x = 0; x < kLogoWidth; ++x) textColoured += pixel(x, y) == 15;
  EXPECT_EQ(textColoured, 0);
  EXPECT_NE(picture[pixel(320, 240) * 3] + picture[pixel(320, 240) * 3 + 1] + picture[pixel(320, 240) * 3 + 2], 0);
}

}  // namespace

}  // namespace launcher
