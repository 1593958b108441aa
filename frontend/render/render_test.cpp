/*
 * Checks the three pieces that surround a render: the argument list built from the settings, the
 * count of lines found in a native picture, and the way a run's end, time and last message are
 * told. The native pictures are built in memory by nativeHeader and run, then written to a
 * temporary directory and read back by relative name. The screen tests feed terminal sequences to
 * TerminalCells and compare the lines that lastRendererMessage takes from it. The time test adds
 * its files one by one, so the order of its steps matters.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "frontend/render/native_progress.h"
#include "frontend/render/render_arguments.h"
#include "frontend/render/render_outcome.h"
#include "platform/terminal/terminal_cells.h"
#include "tests/support/testing.h"

namespace frontend {

namespace {

using Words = std::vector<std::string>;

// The four switches that are on by default yield a word when turned off, the preview and report
// switches when turned on, so default settings give just the mode, the format and the scene.
TEST(RenderArguments, EveryOptionOfTheFormBecomesItsOwnArgumentAfterTheLauncherMode) {
  RenderSettings defaults;
  EXPECT_EQ(renderArguments(defaults, "miroirs", false), (Words{"-Z", "-f", "2", "miroirs"}));
  RenderSettings all;
  all.width = 160;
  all.height = 100;
  all.antialias = 0;
  all.format = 8;
  all.depthLimit = 3;
  all.objectsPerEnvelope = 6;
  all.shadows = all.reflections = all.refractions = all.textures = false;
  all.greyPreview = all.noGraphicsPreview = all.noReport = true;
  all.lineRange = true;
  all.firstLine = 5;
  all.lastLine = 9;
  // The order is part of the check: the mode stands first, the continue flag "-c" comes just
  // before the scene, and a scene name with a blank stays one argument. An antialias of 0 is still
  // passed, as "-a 0".
  EXPECT_EQ(renderArguments(all, "ma scene", true),
            (Words{"-Z", "-i", "160", "100", "-a", "0", "-f", "8", "-d", "3", "-e", "6", "-O", "-X", "-R", "-T", "-g",
                   "-v", "-r", "-l", "5", "9", "-c", "ma scene"}));
}

// Builds the ten header bytes, each number in two bytes with the high one first: a width of 300
// gives 1 and 44. `end` is the line after the last one, so 10 and 20 stand for ten lines.
std::string nativeHeader(int width, int height, int first, int end) {
  const unsigned char bytes[10] = {static_cast<unsigned char>(width / 256), static_cast<unsigned char>(width % 256),
                                   static_cast<unsigned char>(height / 256), static_cast<unsigned char>(height % 256),
                                   static_cast<unsigned char>(first / 256), static_cast<unsigned char>(first % 256),
                                   static_cast<unsigned char>(end / 256), static_cast<unsigned char>(end % 256), 0, 24};
  // The length is given because the header holds zero bytes, such as the high byte of a height of
  // 40; built as a C string it would be cut at the first one.
  return std::string(reinterpret_cast<const char*>(bytes), 10);
}

std::string run(int length) { return std::string(1, static_cast<char>(length)) + "abc"; }

TEST(NativeProgress, CompleteLinesAreCountedFromTheRuns) {
  testsupport::TemporaryDirectory directory;
  // Width 300: a line of two runs (254 + 46); two and a half lines of a range 10..20.
  const std::string line = run(254) + run(46);
  // The last run covers 100 of the 300 pixels of a third line, which must not be counted: the
  // result is 2 of the 10 lines in the range.
  directory.write("cut.kld", nativeHeader(300, 40, 10, 20) + line + line + run(100));
  NativeProgress progress = readNativeProgress("cut.kld");
  EXPECT_TRUE(progress.readable);
  EXPECT_EQ(progress.completeLines, 2);
  EXPECT_TRUE(progress.incomplete());
  std::string whole = nativeHeader(300, 40, 10, 20);
  // Ten lines complete the range 10 to 20 although the picture's height is 40: what counts is the
  // range in the header.
  for (int index = 0; index < 10; ++index) whole += line;
  directory.write("whole.kld", whole);
  progress = readNativeProgress("whole.kld");
  EXPECT_EQ(progress.completeLines, 10);
  EXPECT_FALSE(progress.incomplete());
  // Two bytes cannot hold the ten-byte header. Such a file is unreadable and also not incomplete,
  // so it is not taken for an interrupted picture.
  directory.write("short.kld", "\x01\x02");
  EXPECT_FALSE(readNativeProgress("short.kld").readable);
  EXPECT_FALSE(readNativeProgress("short.kld").incomplete());
  EXPECT_FALSE(readNativeProgress("missing.kld").readable);
}

TEST(RenderOutcome, ExitStatusesTellHowItEnded) {
  EXPECT_EQ(renderEndOf(0), RenderEnd::done);
  EXPECT_EQ(renderEndOf(1), RenderEnd::error);
  EXPECT_EQ(renderEndOf(2), RenderEnd::stopped);
  // Neither -1, the status of a program that was not started, nor 127, a shell's status for a
  // command not found, is a status of the renderer itself.
  EXPECT_EQ(renderEndOf(-1), RenderEnd::notStarted);
  EXPECT_EQ(renderEndOf(127), RenderEnd::notStarted);
}

TEST(RenderOutcome, TheTimeFromItsFileFromTheReportOrMeasured) {
  const RenderTime file = parseTimeFile(" 1  2 3.25");
  EXPECT_TRUE(file.known);
  EXPECT_EQ(timeText(file), "1 h 02 min 3.25 s");
  EXPECT_FALSE(parseTimeFile("").known);
  // A negative number makes the whole time unknown, just as an empty text does.
  EXPECT_FALSE(parseTimeFile("-1 2 3").known);
  // \x82 is "é" in code page 437, the encoding the report is written in.
  const RenderTime report = parseReportTime("Rapport\nLe rendu a dur\x82 0 hrs 1 min 4.50 sec.\n");
  EXPECT_EQ(timeText(report), "0 h 01 min 4.50 s");
  EXPECT_FALSE(parseReportTime("Rapport\n").known);

  testsupport::TemporaryDirectory directory;
  // Five seconds back, so that a report written later in this test counts as newer than the start
  // of the run.
  const auto before = std::filesystem::file_time_type::clock::now() - std::chrono::seconds(5);
  // With neither file there, the measured 62.5 seconds are split into 1 minute and 2.50 seconds.
  EXPECT_EQ(timeText(renderTimeOf("scene.rap", before, 62.5)), "0 h 01 min 2.50 s");  // nothing written
  directory.write("scene.rap", "Le rendu a dur\x82 0 hrs 0 min 7.00 sec.\n");
  EXPECT_EQ(timeText(renderTimeOf("scene.rap", before, 62.5)), "0 h 00 min 7.00 s");
  // A report older than the run is an earlier run's.
  const auto after = std::filesystem::file_time_type::clock::now() + std::chrono::seconds(60);
  EXPECT_EQ(timeText(renderTimeOf("scene.rap", after, 1.0)), "0 h 00 min 1.00 s");
  // Written last because it wins over the report, and would have hidden the earlier cases. Its
  // zeros count as a known time: the result is neither the report's 7 seconds nor the measured
  // 62.5.
  directory.write("temps.tmp", " 0  0 0.00");
  EXPECT_EQ(timeText(renderTimeOf("scene.rap", before, 62.5)), "0 h 00 min 0.00 s");
}

// The renderer's start box (frame columns 11 to 71, rows 3 to 23) with an error written in it
// as its console does, then cleared by the text mode set on its way out.
TEST(RenderOutcome, TheLastMessageIsReadFromTheRenderersScreenBeforeItWasCleared) {
  platform::TerminalCells cells;
  std::string screen = "\x1b[2J";
  for (int row = 1; row <= 25; ++row) {
    screen += "\x1b[" + std::to_string(row) + ";1H";
    for (int column = 0; column < 80; ++column) screen += "▓";
  }
  screen += "\x1b[3;11H╔" + std::string(59, ' ') + "╗";
  const char* lines[] = {"Allocation mémoire : 376", "", "Erreur ligne 6 :", "Mot-clé inconnu", "...bloqué sur 'truc'"};
  int row = 5;
  // Text starts in column 12 and is followed by 35 blanks, so the 24 characters of the first line
  // put the bar in column 71. The shorter lines have it further left, in column 47 for the empty
  // one; the expected message holds neither bar nor background.
  for (const char* line : lines)
    screen += "\x1b[" + std::to_string(row++) + ";12H" + std::string(line) + std::string(59 - 24, ' ') + "║▓▓▓";
  // The message must come from the screen as it stood before "\x1b[2J" wiped it. The prompt in row
  // 1 and the allocation line above "Erreur" are not part of it.
  cells.feed(screen + "\x1b[1;1H APPUYEZ SUR UNE TOUCHE \x1b[0m\x1b[2J\x1b[H");
  EXPECT_EQ(lastRendererMessage(cells), (Words{"Erreur ligne 6 :", "Mot-clé inconnu", "...bloqué sur 'truc'"}));
}

// No line here opens a message, so the last three of the four are returned and "une" is dropped.
TEST(RenderOutcome, WithoutAnOpeningLineTheLastLinesAreTheMessage) {
  platform::TerminalCells cells;
  cells.feed("\x1b[5;12Hune\x1b[6;12Hdeux\x1b[7;12Htrois\x1b[8;12Hquatre");
  EXPECT_EQ(lastRendererMessage(cells), (Words{"deux", "trois", "quatre"}));
}

}  // namespace

}  // namespace frontend
