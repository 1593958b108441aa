#include "renderer/engine/preview.h"

#include <gtest/gtest.h>

#include "platform/textscreen.h"
#include "platform/vga/vga.h"
#include "tests/support/testing.h"

namespace renderer {

namespace {

RenderOptions previewOptions(bool colour) {
  RenderOptions options;
  options.colourPreview = colour ? 1 : 0;
  return options;
}

class PreviewTest : public ::testing::Test {
 protected:
  PreviewState preview;
  void SetUp() override {
    testsupport::useScriptedPlatform();
    platform::useMemoryVga();
  }
};

void expectEntry(int index, int red, int green, int blue) {
  platform::VgaColour entry = platform::vgaPaletteEntry(index);
  EXPECT_EQ(entry.red, red) << index;
  EXPECT_EQ(entry.green, green) << index;
  EXPECT_EQ(entry.blue, blue) << index;
}

TEST_F(PreviewTest, ColourPaletteIsTheThreeThreeTwoCube) {
  previewBegin(preview, previewOptions(true), 40, 30);
  expectEntry(0, 0, 0, 0);
  expectEntry(255, 63, 63, 63);
  expectEntry(0b10101110, 45, 27, 42);  // red level 5, green 3, blue 2
  expectEntry(0b00000001, 0, 0, 21);
  expectEntry(0b00100000, 9, 0, 0);
}

TEST_F(PreviewTest, GreyPaletteHasGreysThenRamps) {
  previewBegin(preview, previewOptions(false), 40, 30);
  expectEntry(10, 10, 10, 10);
  expectEntry(63, 63, 63, 63);
  expectEntry(70, 6, 0, 0);
  expectEntry(140, 0, 12, 0);
  expectEntry(255, 0, 0, 63);
}

TEST_F(PreviewTest, FrameOutlinesThePicture) {
  previewBegin(preview, previewOptions(true), 40, 30);
  const int border[][2] = {{0, 0}, {39, 0}, {0, 29}, {39, 29}, {20, 0}, {20, 29}, {0, 15}, {39, 15}};
  for (const auto& p : border) EXPECT_EQ(platform::vgaPixel(p[0], p[1]), 255) << p[0] << "," << p[1];
  const int inside[][2] = {{1, 1}, {38, 28}, {20, 15}, {40, 0}, {0, 30}};
  for (const auto& p : inside) EXPECT_EQ(platform::vgaPixel(p[0], p[1]), 0) << p[0] << "," << p[1];
}

TEST_F(PreviewTest, LargePictureShowsItsTopLeftPart) {
  previewBegin(preview, previewOptions(true), 1000, 700);
  EXPECT_EQ(platform::vgaPixel(0, 100), 255);
  EXPECT_EQ(platform::vgaPixel(319, 0), 255);
  EXPECT_EQ(platform::vgaPixel(319, 199), 0);
  previewPlot(preview, 319, 199, 255, 255, 255);
  previewPlot(preview, 900, 600, 255, 255, 255);  // off screen, no harm
  EXPECT_EQ(platform::vgaPixel(319, 199), 255);
}

TEST_F(PreviewTest, WhiteIsTheTopColourInBothKinds) {
  previewBegin(preview, previewOptions(false), 40, 30);
  previewPlot(preview, 5, 5, 255, 255, 255);
  EXPECT_EQ(platform::vgaPixel(5, 5), 63);
  previewPlot(preview, 6, 5, 120, 30, 60);  // mean 70 -> 17
  EXPECT_EQ(platform::vgaPixel(6, 5), 17);
  previewBegin(preview, previewOptions(true), 40, 30);
  previewPlot(preview, 0, 1, 255, 255, 255);
  EXPECT_EQ(platform::vgaPixel(0, 1), 255);
}

TEST_F(PreviewTest, ErrorDiffusionCarriesTheRemainderToTheNeighbours) {
  previewBegin(preview, previewOptions(true), 40, 30);
  // Red 100 is shown as level 3 (109): -9 is left, -3 of it for the right neighbour and -2
  // for the pixel below.
  previewPlot(preview, 0, 0, 100, 0, 0);
  EXPECT_EQ(platform::vgaPixel(0, 0), 3 * 32);
  // 126 alone would round up to level 4; with -3 it stays at 3.
  previewPlot(preview, 1, 0, 126, 0, 0);
  EXPECT_EQ(platform::vgaPixel(1, 0), 3 * 32);
  // 55 alone gives level 2; with -2 from above it gives 1.
  previewPlot(preview, 0, 1, 55, 0, 0);
  EXPECT_EQ(platform::vgaPixel(0, 1), 1 * 32);
  // Far from any earlier pixel the same values take their own levels.
  previewPlot(preview, 20, 0, 126, 0, 0);
  EXPECT_EQ(platform::vgaPixel(20, 0), 4 * 32);
  previewPlot(preview, 30, 5, 55, 0, 0);
  EXPECT_EQ(platform::vgaPixel(30, 5), 2 * 32);
}

TEST_F(PreviewTest, ChannelsDiffuseApart) {
  previewBegin(preview, previewOptions(true), 40, 30);
  // Blue 60 -> level 1 (85): error -25, of which -10 goes right; green 0 leaves no error.
  previewPlot(preview, 0, 0, 0, 0, 60);
  EXPECT_EQ(platform::vgaPixel(0, 0), 1);
  // Blue 50 alone is level 1; with -10 it becomes 0. Green 54 -> level 2 untouched.
  previewPlot(preview, 1, 0, 0, 54, 50);
  EXPECT_EQ(platform::vgaPixel(1, 0), 2 * 4 + 0);
}

TEST_F(PreviewTest, RowsOfTheSameParityStartClean) {
  previewBegin(preview, previewOptions(true), 40, 30);
  previewPlot(preview, 0, 0, 0, 0, 0);
  previewPlot(preview, 1, 0, 17, 0, 0);  // level 0, error 17: +1 lands behind it, on entry 1 of row 0
  previewPlot(preview, 0, 1, 0, 0, 0);   // the start of row 1 clears row 0's buffer for row 2
  previewPlot(preview, 0, 2, 17, 0, 0);  // 17 stays level 0; a stale +1 would make it level 1
  EXPECT_EQ(platform::vgaPixel(0, 2), 0);
}

TEST_F(PreviewTest, LineMarkerPaintsTheRowWhenAskedFor) {
  RenderOptions options = previewOptions(true);
  previewBegin(preview, options, 40, 30);
  previewMarkLine(preview, 7);
  for (int x = 0; x < 40; ++x) EXPECT_EQ(platform::vgaPixel(x, 7), 255);
  EXPECT_EQ(platform::vgaPixel(40, 7), 0);
  options.previewLineMarker = 0;
  previewBegin(preview, options, 40, 30);
  previewMarkLine(preview, 7);
  EXPECT_EQ(platform::vgaPixel(5, 7), 0);
}

TEST_F(PreviewTest, WithoutPreviewEachLinePrintsItsProgressOnce) {
  platform::clearConsoleTranscript();
  RenderOptions options;
  options.showPreview = 0;
  platform::vgaTextMode();
  previewBegin(preview, options, 3, 8);
  for (int x = 0; x < 3; ++x) previewPlot(preview, x, 4, 1, 2, 3);
  previewPlot(preview, 0, 7, 1, 2, 3);
  std::string transcript = platform::consoleTranscript();
  EXPECT_EQ(transcript, "\n\nLigne 5/8 (62% effectués)\rLigne 8/8 (100% effectués)\r");
  EXPECT_FALSE(platform::vgaInGraphicsMode());
}

TEST_F(PreviewTest, WidePictureFallsBackToTheProgressLine) {
  platform::clearConsoleTranscript();
  platform::vgaTextMode();
  previewBegin(preview, previewOptions(true), 1025, 10);
  previewPlot(preview, 0, 0, 255, 255, 255);
  EXPECT_FALSE(platform::vgaInGraphicsMode());
  EXPECT_NE(platform::consoleTranscript().find("Ligne 1/10 (10% effectués)"), std::string::npos);
}

}  // namespace

}  // namespace renderer
