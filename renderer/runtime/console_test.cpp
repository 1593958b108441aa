/*
 * Checks the console by reading back what the scripted platform holds after printing: single
 * cells, whole rows and the transcript. Each case first calls showStartScreen, which draws the
 * title and the box and leaves the text window inside it, so the fixed coordinates below depend on
 * its framedBox(60, 20). Cell positions count from 0. The console window is one static object that
 * resetRun is not given, so it is the start screen that puts it into a known state.
 */
#include "renderer/runtime/console.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/codepage.h"
#include "platform/textscreen.h"
#include "renderer/runtime/console_window.h"
#include "renderer/runtime/run_state.h"
#include "tests/support/testing.h"

namespace renderer {

namespace {

class Console : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::useScriptedPlatform();
    resetRun();
    currentRun().options.writeReport = 0;
  }
  // The text of one row inside the start box from a column on, trailing blanks removed.
  static std::string rowFrom(int row, int column) {
    std::string text;
    // The right column is inclusive, 68 in the start box, so text that ran past the window is not
    // part of the result.
    for (int at = column; at <= consoleWindow().right; ++at)
      text += platform::cp437GlyphUtf8(platform::cellAt(at, row).character);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
  }
};

TEST_F(Console, StartScreenDrawsTitleFrameAndShadow) {
  showStartScreen(true);
  EXPECT_EQ(platform::screenRowText(0), "                            PHASE D'ANALYSE DU SCRIPT");
  EXPECT_EQ(platform::cellAt(0, 0).attribute, 0x9B);
  EXPECT_EQ(platform::cellAt(79, 0).attribute, 0x9B);
  EXPECT_EQ(platform::cellAt(0, 24).character, 0xB2);
  // Background 0 and foreground 9 pack into (0 << 4) | 9 = 0x09.
  EXPECT_EQ(platform::cellAt(0, 24).attribute, 0x09);
  // Frame columns 11 to 71 and rows 3 to 23, counted from 1.
  EXPECT_EQ(platform::cellAt(10, 2).character, 0xC9);
  // On 80 by 25 cells the box starts at ((80 - 60) / 2, (25 - 20) / 2) = (10, 2), which puts its
  // far corner at (70, 22).
  EXPECT_EQ(platform::cellAt(70, 2).character, 0xBB);
  EXPECT_EQ(platform::cellAt(10, 22).character, 0xC8);
  EXPECT_EQ(platform::cellAt(70, 22).character, 0xBC);
  EXPECT_EQ(platform::cellAt(40, 2).character, 0xCD);
  EXPECT_EQ(platform::cellAt(10, 12).character, 0xBA);
  EXPECT_EQ(platform::cellAt(70, 12).attribute, 0x0E);
  // Shadow below and to the right, in blue.
  EXPECT_EQ(platform::cellAt(71, 23).character, 0xB2);
  EXPECT_EQ(platform::cellAt(71, 23).attribute, 0x01);
  EXPECT_EQ(platform::cellAt(11, 23).attribute, 0x01);
  EXPECT_EQ(platform::cellAt(71, 3).attribute, 0x01);
  // The shadow is shifted by one cell: its bottom row starts at column 11, so column 10 still
  // shows the background.
  EXPECT_EQ(platform::cellAt(10, 23).attribute, 0x09);
  // Interior blank, on black.
  EXPECT_EQ(platform::cellAt(40, 12).character, ' ');
  // framedBox clears the interior in 0x00 and sets 0x0F afterwards, so 0x0F reaches a cell when
  // text is written there.
  EXPECT_EQ(platform::cellAt(40, 12).attribute, 0x00);
  const ConsoleWindow& window = consoleWindow();
  // framedBox passes the 1-based corners (12, 4) and (69, 20); setConsoleWindow takes 1 from each
  // coordinate.
  EXPECT_EQ(window.left, 11);
  EXPECT_EQ(window.top, 3);
  EXPECT_EQ(window.right, 68);
  EXPECT_EQ(window.attribute, 0x0F);
}

TEST_F(Console, TextRenderTitle) {
  showStartScreen(false);
  EXPECT_EQ(platform::screenRowText(0), "                                CALCUL DE L'IMAGE");
  EXPECT_EQ(platform::cellAt(40, 0).attribute, 0xCF);
}

TEST_F(Console, MessageOpeningWithLineFeedStartsOneRowLowerOneColumnRight) {
  showStartScreen(true);
  consolePrint("\nSources lumineuses : %d", 3);
  // The cursor starts at (11, 3), and a line feed goes to column left + 1 = 12 of the next row,
  // which leaves column 11 blank.
  EXPECT_EQ(rowFrom(4, 12), "Sources lumineuses : 3");
  EXPECT_EQ(platform::cellAt(12, 4).attribute, 0x0F);
  EXPECT_EQ(platform::cellAt(11, 4).character, ' ');
}

TEST_F(Console, NineteenthLineFeedScrollsTheBoxRows) {
  showStartScreen(true);
  // The window's bottom is 19, so 18 line feeds move the cursor, from row 3 down to row 21, before
  // scrolling starts.
  for (int line = 1; line <= 18; ++line) consolePrint("\nR%02d", line);
  EXPECT_EQ(rowFrom(4, 12), "R01");
  EXPECT_EQ(rowFrom(21, 12), "R18");
  // This one scrolls rows 3 to 21 instead: R01 goes from row 4 to row 3, and R19 is written on the
  // freed row 21.
  consolePrint("\nR19");
  EXPECT_EQ(rowFrom(3, 12), "R01");
  EXPECT_EQ(rowFrom(20, 12), "R18");
  EXPECT_EQ(rowFrom(21, 12), "R19");
  // The frame and its sides stay where they are.
  EXPECT_EQ(platform::cellAt(10, 22).character, 0xC8);
  EXPECT_EQ(platform::cellAt(40, 22).character, 0xCD);
  EXPECT_EQ(platform::cellAt(10, 3).character, 0xBA);
  EXPECT_EQ(platform::cellAt(40, 2).character, 0xCD);
}

TEST_F(Console, CarriageReturnRewritesTheRowInPlace) {
  showStartScreen(true);
  consolePrint("\nAllocation : 100");
  consolePrint("\rAllocation : 2");
  // The second text covers 14 of the 16 characters, so the last two zeros of "100" stay on the
  // screen.
  EXPECT_EQ(rowFrom(4, 12), "Allocation : 200");
  // The transcript keeps both texts and the control characters as printed, while the cells hold
  // just the end result.
  EXPECT_EQ(platform::consoleTranscript().find("\nAllocation : 100\rAllocation : 2") != std::string::npos, true);
}

TEST_F(Console, TextIsShownInCodePage437) {
  showStartScreen(true);
  consolePrint("\n%s", "≡ Structure de Matière");
  EXPECT_EQ(platform::cellAt(12, 4).character, 0xF0);
  EXPECT_EQ(rowFrom(4, 12), "≡ Structure de Matière");
}

TEST_F(Console, MessagesUnderTheLimitArePrintedWhole) {
  showStartScreen(true);
  const std::string longest(159, 'x');
  std::string e;
  // These take 318 bytes in UTF-8 but 159 in code page 437, one less than the console's buffer
  // holds.
  for (int i = 0; i < 159; ++i) e += "é";
  EXPECT_EQ(testsupport::runUntilEnd([&] { consolePrint("%s", longest.c_str()); }), -1);
  EXPECT_EQ(testsupport::runUntilEnd([&] { consolePrint("%s", e.c_str()); }), -1);
  EXPECT_NE(platform::consoleTranscript().find(e), std::string::npos);
}

// A message may name a file as long as the system allows: it is written whole, in code page
// 437, and the run goes on.
TEST_F(Console, LongMessagesAreWrittenWholeWithoutStopping) {
  showStartScreen(true);
  std::string accented;
  for (int i = 0; i < 160; ++i) accented += "é";
  // With "\n" and "." the first two come to 162 characters, too long for the code page buffer
  // only; the third also overflows the 481-byte format buffer and is formatted a second time.
  const std::string longCases[] = {std::string(160, 'x'), accented, std::string(2000, 'y')};
  for (const std::string& text : longCases) {
    platform::clearConsoleTranscript();
    EXPECT_EQ(testsupport::runUntilEnd([&] { consolePrint("\n%s.", text.c_str()); }), -1);
    EXPECT_EQ(platform::consoleTranscript(), "\n" + text + ".");
  }
}

TEST_F(Console, StandardOutputLeavesTheCellsAlone) {
  showStartScreen(true);
  const std::string before = platform::screenText();
  platform::clearConsoleTranscript();
  standardOutputPrint("Encodage image %s...\n", ".GIF (87a)");
  EXPECT_EQ(platform::consoleTranscript(), "Encodage image .GIF (87a)...\n");
  EXPECT_EQ(platform::screenText(), before);
}

TEST_F(Console, NoWrapAtTheWindowEdge) {
  showStartScreen(true);
  // From column 12 the screen has room for 68 of the 70 characters; the last two must not turn up
  // on row 5.
  consolePrint("\n%s", std::string(70, 'z').c_str());
  // The line runs over the frame to the screen's edge and no further.
  EXPECT_EQ(platform::cellAt(70, 4).character, 'z');
  EXPECT_EQ(platform::cellAt(79, 4).character, 'z');
  EXPECT_EQ(platform::cellAt(12, 5).character, ' ');
}

}  // namespace

}  // namespace renderer
