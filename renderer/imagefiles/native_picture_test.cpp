/*
 * Drives the native picture writer and reader over real files and checks the result as exact
 * bytes, as decoded pixels or as the exit status of a stopped run. Tests that expect the header
 * and run bytes fix the layout on their own, so an error shared by writer and reader still shows.
 * Pictures are closed before their final bytes are compared. The later tests cover resuming, the
 * fatal stops, which run inside runUntilEnd so that the test outlives them, and the timed reopen,
 * driven by a replaced clock.
 */
#include "renderer/imagefiles/native_picture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <tuple>

#include "platform/keyboard.h"
#include "renderer/runtime/exit_status.h"
#include "platform/textscreen.h"
#include "renderer/imagefiles/letter_f_testing.h"
#include "tests/support/testing.h"
#include "renderer/runtime/fresh_run_testing.h"

namespace renderer {

namespace {

using Bytes = std::vector<std::uint8_t>;

class NativePictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::startFreshRun();
  }

  // The null resume selects creation, which empties an existing file of that name. firstLine is
  // taken by value here, since only a resume moves it.
  NativePicture* create(const char* name, int width, int height, int firstLine, int endLine) {
    return openNativePicture(name, width, height, firstLine, endLine, nullptr);
  }

  // firstLine goes in as the picture row of the first line stored in the file and comes back
  // advanced by the whole lines found. The height doubles as endLine, which a resume ignores
  // because the old header stays.
  NativePicture* resume(const char* name, int width, int height, int& firstLine,
                        PreviewPlot plot = nullptr, void* plotContext = nullptr) {
    // Even with a null plot the address passed on is not null, and that alone selects resuming. A
    // local is enough, as the open reads it only while it runs.
    const PictureResume resume{plot, plotContext};
    return openNativePicture(name, width, height, firstLine, height, &resume);
  }

  // A missing file gives an empty vector rather than an error, so a comparison with expected bytes
  // still fails.
  static Bytes fileBytes(const std::string& name) {
    const std::string text = letterf::readFile(name);
    return Bytes(text.begin(), text.end());
  }

  testsupport::TemporaryDirectory directory;
};

Bytes uniformLine(int width, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  Bytes line(4 * std::size_t(width));
  for (int x = 0; x < width; ++x) {
    line[4 * x] = red;
    line[4 * x + 1] = green;
    line[4 * x + 2] = blue;
  }
  return line;
}

TEST_F(NativePictureTest, HeaderHoldsSizeAndLineRangeBigEndian) {
  NativePicture* picture = create("p.kld", 320, 200, 3, 150);
  closeNativePicture(*picture);
  EXPECT_EQ(fileBytes("p.kld"), (Bytes{0x01, 0x40, 0x00, 0xC8, 0x00, 0x03, 0x00, 0x96, 0, 24}));
}

TEST_F(NativePictureTest, RunsAreMaximalAtMost254AndNeverCrossALine) {
  NativePicture* picture = create("p.kld", 320, 2, 0, 2);
  writeNativeLine(*picture, uniformLine(320, 9, 8, 7).data());
  // The second line starts with the colour the first one ended with.
  Bytes second = uniformLine(320, 9, 8, 7);
  second[4 * 1] = 1;
  // Pixels 2 to 319 make 318 equal ones, hence runs of 254 and 64; pixel 100, changed below, lies
  // inside the first of these.
  for (int x = 2; x < 320; ++x) second[4 * x + 2] = 200;
  second[4 * 100 + 3] = 99;  // the ignored fourth byte must not split a run
  writeNativeLine(*picture, second.data());
  closeNativePicture(*picture);

  const Bytes file = fileBytes("p.kld");
  const Bytes runs(file.begin() + kNativeHeaderSize, file.end());
  // Colours are stored blue, green, red, the reverse of the input. The second line's first pixel
  // gets its own run of 1 instead of lengthening the 66 before it.
  EXPECT_EQ(runs, (Bytes{254, 7, 8, 9, 66, 7, 8, 9,  // line one: 254 + 66
                         1, 7, 8, 9, 1, 7, 8, 1, 254, 200, 8, 9, 64, 200, 8, 9}));
}

TEST_F(NativePictureTest, ReaderGivesBackEveryLineInRedGreenBlue) {
  letterf::writeNative("f.kld");
  NativeReader reader;
  ASSERT_TRUE(openNativeReader(reader, "f.kld"));
  EXPECT_EQ(reader.header.width, letterf::kWidth);
  EXPECT_EQ(reader.header.height, letterf::kHeight);
  EXPECT_EQ(reader.header.endLine, letterf::kHeight);
  EXPECT_EQ(reader.header.bitsPerPixel, 24);
  Bytes all;
  Bytes line(3 * letterf::kWidth);
  for (int y = 0; y < letterf::kHeight; ++y) {
    EXPECT_TRUE(readNativeLine(reader, line.data())) << "line " << y;
    all.insert(all.end(), line.begin(), line.end());
  }
  EXPECT_EQ(all, letterf::expectedRgb());
  // One read past the last line finds no run. The buffer still held the blue bottom row, so the
  // zeros below prove that it was overwritten.
  EXPECT_FALSE(readNativeLine(reader, line.data()));
  EXPECT_EQ(line, Bytes(line.size(), 0));
  closeNativeReader(reader);
}

TEST_F(NativePictureTest, ReaderFillsWhatTheFileLacksWithBlack) {
  letterf::writeNative("f.kld", 5);
  // Cut the file inside its fifth line: its last run is gone.
  std::filesystem::resize_file("f.kld", std::filesystem::file_size("f.kld") - 4);
  NativeReader reader;
  ASSERT_TRUE(openNativeReader(reader, "f.kld"));
  Bytes all;
  // The filler is not zero, so bytes that the reader failed to blacken would show.
  Bytes line(3 * letterf::kWidth, 0x55);
  int whole = 0;
  for (int y = 0; y < letterf::kHeight; ++y) {
    whole += readNativeLine(reader, line.data());
    all.insert(all.end(), line.begin(), line.end());
  }
  closeNativeReader(reader);
  EXPECT_EQ(whole, 4);
  Bytes expected = letterf::expectedRgb(5);
  // The fifth line's last run (blue, x = 4..12) is missing.
  for (int x = 4; x < letterf::kWidth; ++x)
    for (int c = 0; c < 3; ++c) expected[3 * (4 * letterf::kWidth + x) + c] = 0;
  EXPECT_EQ(all, expected);
}

TEST_F(NativePictureTest, ReaderCutsARunThatPassesTheLineEnd) {
  // The lengths 10 and 8 are given because the data holds zero bytes, which would otherwise end
  // the string. The header says 3 by 2 pixels, and the first run claims 5.
  directory.write("odd.kld", std::string("\0\3\0\2\0\0\0\2\0\30", 10) +
                                 std::string("\5\1\2\3" "\3\4\5\6", 8));
  NativeReader reader;
  ASSERT_TRUE(openNativeReader(reader, "odd.kld"));
  Bytes line(9);
  EXPECT_TRUE(readNativeLine(reader, line.data()));
  EXPECT_EQ(line, (Bytes{3, 2, 1, 3, 2, 1, 3, 2, 1}));
  // The two surplus pixels of the first run are dropped, not carried over, so this line starts
  // with the second run.
  EXPECT_TRUE(readNativeLine(reader, line.data()));
  EXPECT_EQ(line, (Bytes{6, 5, 4, 6, 5, 4, 6, 5, 4}));
  closeNativeReader(reader);
}

TEST_F(NativePictureTest, ReaderRefusesAMissingFileOrAShortHeader) {
  NativeReader reader;
  EXPECT_FALSE(openNativeReader(reader, "none.kld"));
  directory.write("short.kld", std::string("\0\3\0\2\0\0", 6));
  EXPECT_FALSE(openNativeReader(reader, "short.kld"));
  EXPECT_EQ(reader.file, nullptr);
}

TEST_F(NativePictureTest, ResumeStartsAfterTheCompleteLinesAndAppends) {
  NativePicture* picture = create("r.kld", 320, 200, 0, 200);
  for (int y = 0; y < 57; ++y) writeNativeLine(*picture, uniformLine(320, y, 1, 2).data());
  closeNativePicture(*picture);
  const Bytes before = fileBytes("r.kld");

  int firstLine = 0;
  // The height differs from the 200 in the file on purpose: only the width has to match, and the
  // header is not rewritten.
  picture = resume("r.kld", 320, 120, firstLine);
  EXPECT_EQ(firstLine, 57);
  writeNativeLine(*picture, uniformLine(320, 77, 88, 99).data());
  closeNativePicture(*picture);

  const Bytes after = fileBytes("r.kld");
  // A uniform line of 320 pixels takes two runs of 4 bytes, so the file grows from 466 to 474
  // bytes.
  ASSERT_EQ(after.size(), before.size() + 8);
  EXPECT_TRUE(std::equal(before.begin(), before.end(), after.begin()));  // header kept too
  EXPECT_EQ(Bytes(after.end() - 8, after.end()), (Bytes{254, 99, 88, 77, 66, 99, 88, 77}));
}

TEST_F(NativePictureTest, ResumeCutsALineLeftIncompleteByACrash) {
  letterf::writeNative("f.kld", 5);
  const auto fiveLines = std::filesystem::file_size("f.kld");
  // Writing again empties the file, which leaves the four-line picture as the base for the damaged
  // one.
  letterf::writeNative("f.kld", 4);
  const auto fourLines = std::filesystem::file_size("f.kld");
  // Four whole lines, then one run of the fifth and a record cut short.
  directory.write("f.kld", letterf::readFile("f.kld") + std::string("\2\1\2\3", 4) + "\7");

  int firstLine = 0;
  NativePicture* picture = resume("f.kld", letterf::kWidth, letterf::kHeight, firstLine);
  EXPECT_EQ(firstLine, 4);
  // The open itself cuts the file, before a new line is written: 50 bytes for four lines, 55 with
  // the damage, 50 again. The fifth line's three runs then bring it to 62.
  EXPECT_EQ(std::filesystem::file_size("f.kld"), fourLines);
  writeNativeLine(*picture, letterf::engineLine(4).data());
  closeNativePicture(*picture);
  EXPECT_EQ(std::filesystem::file_size("f.kld"), fiveLines);
}

using PlottedPixels = std::set<std::tuple<int, int, int, int, int>>;
// The set ignores the order of the calls and counts a repeated pixel once.
void recordPlot(void* context, int x, int y, int red, int green, int blue) {
  static_cast<PlottedPixels*>(context)->insert({x, y, red, green, blue});
}

struct RedisplayCase {
  int redisplay;
  int firstLine;
};

class ResumeRedisplayTest : public NativePictureTest,
                            public ::testing::WithParamInterface<RedisplayCase> {};

TEST_P(ResumeRedisplayTest, ShowsTheLinesFoundAgainWhereTheyBelong) {
  const RedisplayCase c = GetParam();
  NativePicture* picture = create("f.kld", letterf::kWidth, letterf::kHeight, c.firstLine, 11);
  for (int y = 0; y < 6; ++y) writeNativeLine(*picture, letterf::engineLine(y).data());
  closeNativePicture(*picture);

  PlottedPixels plotted;
  int firstLine = c.firstLine;
  // A null plot must still leave the lines counted, which the case without redisplay checks.
  picture = resume("f.kld", letterf::kWidth, letterf::kHeight, firstLine, c.redisplay ? recordPlot : nullptr,
                   &plotted);
  closeNativePicture(*picture);
  EXPECT_EQ(firstLine, c.firstLine + 6);

  PlottedPixels expected;
  for (int y = 0; c.redisplay && y < 6; ++y)
    for (int x = 0; x < letterf::kWidth; ++x) {
      const letterf::Rgb colour = letterf::pixel(x, y);
      expected.insert({x, c.firstLine + y, colour[0], colour[1], colour[2]});
    }
  EXPECT_EQ(plotted, expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ResumeRedisplayTest,
                         ::testing::Values(RedisplayCase{1, 0}, RedisplayCase{1, 3},
                                           RedisplayCase{0, 0}));

TEST_F(NativePictureTest, ResumeRefusesAnotherWidthAndLeavesTheFile) {
  letterf::writeNative("f.kld", 6);
  const Bytes before = fileBytes("f.kld");
  const int status = testsupport::runUntilEnd([&] {
    int firstLine = 0;
    resume("f.kld", letterf::kWidth + 1, letterf::kHeight, firstLine);
  });
  EXPECT_EQ(status, kExitFatalStop);
  // The width is compared before the file is cut or opened for appending, so a refusal changes no
  // byte.
  EXPECT_EQ(fileBytes("f.kld"), before);
  EXPECT_NE(platform::consoleTranscript().find("largeur de 13 pts"), std::string::npos);
}

TEST_F(NativePictureTest, ResumeOfAMissingFileStopsWithItsNameInCapitals) {
  const int status = testsupport::runUntilEnd([&] {
    int firstLine = 0;
    resume("gone.kld", 10, 10, firstLine);
  });
  EXPECT_EQ(status, kExitFatalStop);
  EXPECT_NE(platform::consoleTranscript().find("GONE.KLD inexistant..."), std::string::npos);
}

TEST_F(NativePictureTest, AFileThatCannotBeCreatedStops) {
  platform::scriptKey('x');
  // Creating a file does not create its directories, so the open fails. The reason goes to stderr,
  // not to the console transcript.
  const int status = testsupport::runUntilEnd([&] { create("no/such/dir.kld", 4, 4, 0, 4); });
  EXPECT_EQ(status, kExitFatalStop);
}

TEST_F(NativePictureTest, AFullDiskStopsTheRender) {
  NativePicture* picture = create("p.kld", 320, 2, 0, 2);
  std::fclose(picture->stream);
  // On Linux this device opens normally but fails writes as a full disk does. The line's 8 bytes
  // fit in the stream's buffer, so the error appears at the flush that ends writeNativeLine.
  picture->stream = std::fopen("/dev/full", "wb");
  ASSERT_NE(picture->stream, nullptr);
  const int status = testsupport::runUntilEnd(
      [&] { writeNativeLine(*picture, uniformLine(320, 1, 2, 3).data()); });
  EXPECT_EQ(status, kExitFatalStop);
  EXPECT_NE(platform::consoleTranscript().find("Disque dur saturé..."), std::string::npos);
}

// The clock is a plain function pointer without a context, so the time it returns has to be a
// global.
long long fakeNow = 0;
long long fakeClock() { return fakeNow; }

class ReopenTest : public NativePictureTest, public ::testing::WithParamInterface<int> {};

// A reopen is seen from outside when the file was removed meanwhile: a new file appears at
// its name and receives the lines written after the reopen.
TEST_P(ReopenTest, TheFileIsReopenedOnlyAfterMoreThanAMinute) {
  const int secondsLater = GetParam();
  NativePicture* picture = create("p.kld", 320, 3, 0, 3);
  picture->clock = fakeClock;
  // The open took its time from the real clock; both values are set so that the first line sees no
  // time passed.
  fakeNow = picture->lastOpenTime = 1000;
  writeNativeLine(*picture, uniformLine(320, 1, 1, 1).data());
  std::filesystem::remove("p.kld");
  fakeNow += secondsLater;
  // This line still goes to the removed file, because the reopen check comes after the write.
  writeNativeLine(*picture, uniformLine(320, 2, 2, 2).data());
  writeNativeLine(*picture, uniformLine(320, 3, 3, 3).data());
  closeNativePicture(*picture);

  if (secondsLater > 60) {
    // Only the third line is here, without a header, since reopening for append creates an empty
    // file.
    EXPECT_EQ(fileBytes("p.kld"), (Bytes{254, 3, 3, 3, 66, 3, 3, 3}));
  } else {
    EXPECT_FALSE(std::filesystem::exists("p.kld"));
  }
}

// 60 and 61 lie on either side of the limit: exactly 60 seconds does not reopen yet.
INSTANTIATE_TEST_SUITE_P(Seconds, ReopenTest, ::testing::Values(30, 60, 61, 3600));

}  // namespace

}  // namespace renderer
