/*
 * Checks the graphics screen by drawing through the public functions and reading pixels, palette
 * entries or a written picture back. Most tests run in memory mode from a freshly cleared screen.
 * Glyphs are compared as 64-value cell images, with no reference font: a cell must be lit, differ
 * from others or equal one drawn earlier. The last test allows a window but names a display that
 * cannot be opened.
 */
#include "platform/vga/vga.h"

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/testing.h"

// The system's message bus library keeps a buffer for the life of the process once the
// window library has looked for it; that is not ours to free.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

namespace {

class VgaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::useMemoryVga();
    // The screen outlives each test, so pixels, palette, colour and text cursor are cleared here.
    // The colour is then 0, and a test must set another before its drawing can be seen.
    platform::vgaGraphicsMode();
  }
};

// The lit pixels of one 8 x 8 text cell, row by row.
std::vector<int> cellPixels(int column, int row) {
  std::vector<int> pixels;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) pixels.push_back(platform::vgaPixel(column * 8 + x, row * 8 + y));
  // Pixel (x, y) of the cell is at index y * 8 + x, so index 16 is the start of its third row.
  return pixels;
}

int litCount(const std::vector<int>& pixels) {
  int count = 0;
  for (int pixel : pixels) count += pixel != 0;
  return count;
}

TEST_F(VgaTest, GraphicsModeClearsScreenAndPalette) {
  platform::vgaSetPaletteEntry(7, 10, 20, 30);
  platform::vgaSetColour(7);
  platform::vgaPlot(5, 5);
  platform::vgaGraphicsMode();
  EXPECT_TRUE(platform::vgaInGraphicsMode());
  EXPECT_EQ(platform::vgaPixel(5, 5), 0);
  EXPECT_EQ(platform::vgaPaletteEntry(7).green, 0);
  EXPECT_EQ(platform::vgaCurrentColour(), 0);
  platform::vgaTextMode();
  EXPECT_FALSE(platform::vgaInGraphicsMode());
}

TEST_F(VgaTest, PaletteEntriesKeepSixBits) {
  // 64 is one past the 6-bit range and keeps only its low bits, which are 0.
  platform::vgaSetPaletteEntry(200, 63, 64, 1);
  platform::VgaColour entry = platform::vgaPaletteEntry(200);
  EXPECT_EQ(entry.red, 63);
  EXPECT_EQ(entry.green, 0);
  EXPECT_EQ(entry.blue, 1);
  EXPECT_EQ(platform::vgaPaletteEntry(199).red, 0);
}

TEST_F(VgaTest, PlotsInTheCurrentColourAndClipsAtTheScreenEdges) {
  platform::vgaSetColour(42);
  platform::vgaPlot(0, 0);
  platform::vgaPlot(319, 199);
  platform::vgaSetColour(9);
  platform::vgaPlot(100, 50);
  const int outside[][2] = {{320, 0}, {0, 200}, {-1, 5}, {5, -1}, {1000, 1000}};
  // The points one step outside would land on a neighbouring row if the index were not checked for
  // each axis.
  for (const auto& point : outside) platform::vgaPlot(point[0], point[1]);
  EXPECT_EQ(platform::vgaPixel(0, 0), 42);
  EXPECT_EQ(platform::vgaPixel(319, 199), 42);
  EXPECT_EQ(platform::vgaPixel(100, 50), 9);
  EXPECT_EQ(platform::vgaPixel(101, 50), 0);
  EXPECT_EQ(platform::vgaPixel(320, 0), 0);
  // Nothing wrapped onto the next row or the first pixels.
  EXPECT_EQ(platform::vgaPixel(0, 1), 0);
  EXPECT_EQ(platform::vgaPixel(5, 0), 0);
}

TEST_F(VgaTest, EveryPrintableCharacterHasItsOwnGlyph) {
  platform::vgaSetColour(15);
  std::set<std::vector<int>> glyphs;
  for (int code = 0x21; code < 0x7f; ++code) {
    char text[2] = {static_cast<char>(code), 0};
    // Each character is drawn over the last one in the same cell. This works only because the
    // glyph's background is painted in colour 0 as well; otherwise the pixels would pile up.
    platform::vgaDrawText(3, 4, text);
    std::vector<int> pixels = cellPixels(3, 4);
    EXPECT_GT(litCount(pixels), 0) << code;
    for (int pixel : pixels) EXPECT_TRUE(pixel == 0 || pixel == 15);
    // insert reports false in second when an equal image is already in the set.
    EXPECT_TRUE(glyphs.insert(pixels).second) << "glyph of " << code << " repeats another";
  }
  platform::vgaDrawText(3, 4, " ");
  EXPECT_EQ(litCount(cellPixels(3, 4)), 0);
}

TEST_F(VgaTest, AccentedLettersAddTheirAccentToTheBaseLetter) {
  platform::vgaSetColour(1);
  // The cells hold e, é, è, ê, E, É and ç. The literal is split before the E because a hexadecimal
  // escape takes every hex digit that follows, and E would be read as part of \x88.
  platform::vgaDrawText(0, 0, "e\x82\x8a\x88" "E\x90\x87");
  std::vector<int> plain = cellPixels(0, 0);
  std::set<std::vector<int>> seen{plain};
  for (int column = 1; column <= 3; ++column) {
    // An accent may change only the top two pixel rows, indices 0-15; from index 16 on the letter
    // must match the plain e.
    std::vector<int> accented = cellPixels(column, 0);
    EXPECT_GT(litCount(accented), litCount(plain));
    // The body rows are those of the plain letter.
    for (int i = 16; i < 64; ++i) EXPECT_EQ(accented[i], plain[i]) << column;
    EXPECT_TRUE(seen.insert(accented).second);
  }
  EXPECT_GT(litCount(cellPixels(5, 0)), litCount(cellPixels(4, 0)));
  EXPECT_GT(litCount(cellPixels(6, 0)), 0);
}

TEST_F(VgaTest, TextLeavesOtherCellsAlone) {
  platform::vgaSetColour(3);
  platform::vgaPlot(0, 0);
  platform::vgaPlot(16, 8);
  // Cell (1, 1) covers pixels 8-15 both ways, so the dot at (16, 8) touches its right edge from
  // outside.
  platform::vgaDrawText(1, 1, "W");
  EXPECT_EQ(platform::vgaPixel(0, 0), 3);
  EXPECT_EQ(platform::vgaPixel(16, 8), 3);
  EXPECT_GT(litCount(cellPixels(1, 1)), 0);
  EXPECT_EQ(litCount(cellPixels(0, 1)), 0);
  EXPECT_EQ(litCount(cellPixels(1, 0)), 0);
}

TEST_F(VgaTest, TeletypeWrapsAndScrolls) {
  platform::vgaSetColour(2);
  platform::vgaWriteText("X\n");
  std::vector<int> x = cellPixels(0, 0);
  ASSERT_GT(litCount(x), 0);
  // Rows 1 .. 24 and then one more line: the first X leaves the top row.
  for (int row = 1; row < 25; ++row) platform::vgaWriteText("A\n");
  // The X took row 0 and 24 As took rows 1-24. The last "\n" scrolls once, which leaves the As on
  // rows 0-23 and row 24 blank.
  EXPECT_NE(cellPixels(0, 0), x);
  std::vector<int> a = cellPixels(0, 0);
  EXPECT_EQ(cellPixels(0, 23), a);
  EXPECT_EQ(litCount(cellPixels(0, 24)), 0);

  platform::vgaGraphicsMode();
  platform::vgaSetColour(2);
  // 40 characters fill row 0 and the 41st goes to the first cell of row 1. The "\r" then returns
  // to the start of row 1, where the X replaces that A.
  platform::vgaWriteText(std::string(41, 'A').c_str());
  EXPECT_EQ(cellPixels(39, 0), a);
  EXPECT_EQ(cellPixels(0, 1), a);
  platform::vgaWriteText("\rX");
  EXPECT_EQ(cellPixels(0, 1), x);
}

TEST_F(VgaTest, ScreenDumpIsReadByImageMagick) {
  testsupport::TemporaryDirectory directory;
  platform::vgaSetPaletteEntry(1, 63, 0, 0);
  platform::vgaSetPaletteEntry(2, 0, 0, 21);
  for (int x = 0; x < 320; ++x) {
    platform::vgaSetColour(x < 160 ? 1 : 2);
    platform::vgaPlot(x, 10);
  }
  ASSERT_TRUE(platform::vgaWritePpm("screen.ppm"));
  // The samples are at x 3, in palette entry 1, and x 300, in entry 2. A component grows by 255 /
  // 63, so 63 is read back as 255 and 21 as 85.
  FILE* pipe = popen("/usr/bin/convert screen.ppm -crop 1x1+3+10 -depth 8 txt:- ; "
                     "/usr/bin/convert screen.ppm -crop 1x1+300+10 -depth 8 txt:- ; "
                     "/usr/bin/identify -format '%w %h' screen.ppm", "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
  pclose(pipe);
  EXPECT_NE(output.find("(255,0,0)"), std::string::npos) << output;
  EXPECT_NE(output.find("(0,0,85)"), std::string::npos) << output;
  EXPECT_NE(output.find("320 200"), std::string::npos) << output;
}

TEST(VgaWindowTest, DisplayThatCannotBeOpenedMeansNoWindow) {
  const char* previous = std::getenv("DISPLAY");
  // The value is copied because the pointer from getenv may not survive the setenv below.
  std::string saved = previous ? previous : "";
  setenv("DISPLAY", ":4242", 1);
  platform::useMemoryVga(false);
  platform::vgaGraphicsMode();
  EXPECT_FALSE(platform::vgaWindowShown());
  EXPECT_FALSE(platform::vgaWindowKeyPending());
  EXPECT_EQ(platform::vgaWindowReadKey(), -1);
  // Without a window the screen still draws in memory.
  platform::vgaSetColour(5);
  platform::vgaPlot(1, 1);
  EXPECT_EQ(platform::vgaPixel(1, 1), 5);
  platform::vgaTextMode();
  // Memory mode and DISPLAY belong to the whole process, so both are put back for the tests that
  // follow.
  platform::useMemoryVga();
  if (previous) setenv("DISPLAY", saved.c_str(), 1); else unsetenv("DISPLAY");
}

}  // namespace
