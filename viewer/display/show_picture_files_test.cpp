// Pictures shown through the real readers, chosen as showPicture chooses them.
#include <gtest/gtest.h>

#include <string>

#include "platform/card/pc_video.h"
#include "platform/keyboard.h"
#include "tests/support/testing.h"
#include "videocard/config_file.h"
#include "viewer/decoders/reader_testing.h"
#include "viewer/display/picture_card.h"
#include "viewer/display/show_picture.h"
#include "viewer/display/show_picture_testing.h"

namespace viewer {
using namespace videocard;

namespace {

constexpr ModeEntry kVga256{kCardVga, 320, 200, kColour256, 0x13, 0, 320};
constexpr ModeEntry kVesa24Bits{kCardVesa, 640, 480, kColourTrue24, 0x4f02, 0x112, 1920};

class ShowPictureFile : public ShownPictureTesting {
 protected:
  void SetUp() override {
    ShownPictureTesting::SetUp();
    useModes({kVga256, kVesa24Bits});
    options_.controlsOn = false;
  }
};

TEST_F(ShowPictureFile, APalettePngIsShownInA256ColourModeWithItsPalette) {
  readertest::writePnm("f.pnm", readertest::fPicture(11, 9, 3));
  ASSERT_TRUE(readertest::run("convert f.pnm png8:f.png"));
  const PictureOutcome outcome = showPicture(card_, "f.png", config_, options_);
  ASSERT_FALSE(outcome.failed) << outcome.error;
  EXPECT_TRUE(outcome.drawn);
  EXPECT_EQ(mode().width, 320);
  EXPECT_EQ(mode().bitsPerPixel, 8);
  // The corner pixel (x 10, y 0) is green: its palette entry holds green in the DAC.
  const int left = (320 - 11) / 2, top = (200 - 9) / 2;
  const platform::DacColour corner = platform::dacEntry(*machine_, static_cast<int>(pixel(left + 10, top)));
  EXPECT_EQ(corner.green, 255 / 4);
  EXPECT_EQ(corner.red, 0);
}

TEST_F(ShowPictureFile, ARgbPngIsShownInTrueColour) {
  readertest::writePnm("f.pnm", readertest::fPicture(11, 9, 3));
  ASSERT_TRUE(readertest::run("convert f.pnm png24:f.png"));
  const PictureOutcome outcome = showPicture(card_, "f.png", config_, options_);
  ASSERT_FALSE(outcome.failed) << outcome.error;
  EXPECT_EQ(mode().bitsPerPixel, 24);
  const int left = (640 - 11) / 2, top = (480 - 9) / 2;
  EXPECT_EQ(pixel(left + 2, top + 1), 0xff0000u);  // the F's red stem
  EXPECT_EQ(pixel(left, top), 0x0000ffu);          // the blue ground
}

// Its first byte (the length of its identification field) once sent it to the JPEG reader.
TEST_F(ShowPictureFile, ATargaWithAnIdentificationFieldIsShown) {
  readertest::writePnm("f.ppm", readertest::fPicture(11, 9, 3));
  ASSERT_TRUE(readertest::run("(pamtotga -name lettre -rgb -norle f.ppm > f.tga)"));
  ASSERT_NE(readertest::readFile("f.tga")[0], '\0');
  const PictureOutcome outcome = showPicture(card_, "f.tga", config_, options_);
  ASSERT_FALSE(outcome.failed) << outcome.error;
  EXPECT_TRUE(outcome.drawn);
  const int left = (640 - 11) / 2, top = (480 - 9) / 2;
  EXPECT_EQ(pixel(left + 2, top + 1), 0xff0000u);
}

}  // namespace

}  // namespace viewer
