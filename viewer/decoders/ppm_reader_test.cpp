/*
 * Checks the PPM and PGM reader in two ways: on files that ImageMagick writes from a known
 * picture, and on short byte strings written by hand whose rows or error message can be worked out
 * on paper. Both go through the same decoding helpers, which collect rows, messages and the end of
 * the picture. The tests that need the tool are skipped when it is missing; the handwritten ones
 * run without it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/testing.h"
#include "viewer/decoders/reader_testing.h"

namespace viewer {

namespace {

using readertest::decodeBytes;
using readertest::Decoded;

struct ToolPpmCase {
  const char* what;
  // The output must be called "out", the name the test reads back; the prefix before it chooses
  // colour or grey.
  const char* output;  // convert's options and output
  int channels;
  char kind;  // the digit after "P" in the file the tool wrote
  const char* information;
};

void PrintTo(const ToolPpmCase& ppmCase, std::ostream* out) { *out << ppmCase.what; }

// Each case goes through one of the four kinds the reader knows, raw or text, colour or grey.
class PpmFromTool : public ::testing::TestWithParam<ToolPpmCase> {};

TEST_P(PpmFromTool, RowsEqualThePictureGivenToTheTool) {
  if (!readertest::toolExists("convert")) GTEST_SKIP() << "ImageMagick missing";
  testsupport::TemporaryDirectory directory;
  const ToolPpmCase& ppmCase = GetParam();
  // The size is repeated in the expected information lines, "10x7 ...", so the two change
  // together.
  const readertest::Picture picture = readertest::fPicture(10, 7, ppmCase.channels);
  // Given as a PNG so that the tool writes the netpbm file itself.
  readertest::writePnm("f.pnm", picture);
  ASSERT_TRUE(readertest::run("convert f.pnm f.png"));
  ASSERT_TRUE(readertest::run(std::string("convert f.png ") + ppmCase.output));
  const std::string bytes = readertest::readFile("out");
  // Guards the look at the second byte below.
  ASSERT_GT(bytes.size(), 2u);
  // If the tool ignored an option and wrote another kind, the case would pass while testing the
  // wrong branch of the reader.
  ASSERT_EQ(bytes[1], ppmCase.kind);

  const Decoded decoded = decodeBytes(bytes, {}, 1);
  ASSERT_FALSE(decoded.result.failed) << decoded.result.error.text;
  EXPECT_TRUE(decoded.ended);
  EXPECT_FALSE(decoded.output.colourMapped);
  EXPECT_EQ(decoded.output.components, ppmCase.channels);
  std::string where;
  EXPECT_TRUE(readertest::samePixels(decoded, picture, where)) << where;
  // The whole list is compared, so a warning beside the information line fails the test too.
  EXPECT_EQ(decoded.messages, std::vector<std::string>{ppmCase.information});
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PpmFromTool,
    ::testing::Values(
        ToolPpmCase{"raw PPM", "-depth 8 ppm:out", 3, '6', "10x7 PPM image"},
        ToolPpmCase{"raw PGM", "-depth 8 pgm:out", 1, '5', "10x7 PGM image"},
        ToolPpmCase{"text PPM", "-depth 8 -compress none ppm:out", 3, '3', "10x7 text PPM image"},
        ToolPpmCase{"text PGM", "-depth 8 -compress none pgm:out", 1, '2', "10x7 text PGM image"}));

TEST(PpmSamples, SixteenBitMaximumIsRescaled) {
  if (!readertest::toolExists("convert")) GTEST_SKIP() << "ImageMagick missing";
  // The tool's own 16-bit forms, text and raw (two bytes per sample above a maximum of 255).
  for (const char* form : {"-depth 16 -compress none ppm:out", "-depth 16 ppm:out",
                           "-depth 16 pgm:out"}) {
    testsupport::TemporaryDirectory directory;
    // The picture given to the tool must have as many channels as the form it writes.
    const int channels = std::string(form).find("pgm") != std::string::npos ? 1 : 3;
    readertest::writePnm("f.pnm", readertest::fPicture(6, 5, channels));
    ASSERT_TRUE(readertest::run(std::string("convert f.pnm ") + form));
    const Decoded decoded = readertest::decodeFile("out");
    ASSERT_FALSE(decoded.result.failed) << form << ": " << decoded.result.error.text;
    std::string where;
    // The original 8-bit picture must come back. A sample v stored as v × 257 with a maximum of
    // 65535 gives (32767 + v × 65535) / 65535 = v.
    EXPECT_TRUE(readertest::samePixels(decoded, readertest::fPicture(6, 5, channels), where))
        << form << ": " << where;
  }
}

TEST(PpmSamples, RawSixteenBitSamplesAreTwoBytesMostSignificantFirst) {
  const std::string header = "P5 4 1 1000\n";
  // The length is given because the samples contain zero bytes. The last pair, 0x2710, is 10000
  // and lies above the maximum of 1000.
  const Decoded decoded = decodeBytes(header + std::string("\x03\xE8\x01\xF4\x00\x00\x27\x10", 8));
  ASSERT_FALSE(decoded.result.failed) << decoded.result.error.text;
  // 1000 -> 255, 500 -> (500 + 127500) / 1000 = 128, 0 -> 0, above the maximum -> 255.
  EXPECT_EQ(decoded.rows[0], (std::vector<std::uint8_t>{255, 128, 0, 255}));
  // The row needs 8 bytes and gets 5, so the read comes up short and the row is refused as a
  // whole.
  const Decoded cut = decodeBytes(header + std::string("\x03\xE8\x01\xF4\x00", 5));
  EXPECT_TRUE(cut.result.failed);
  EXPECT_STREQ(cut.result.error.text, "Premature EOF in PPM file");
}

TEST(PpmSamples, MaximumOf15MapsThroughTheTable) {
  // The sample 7 gives (7 + 1785) / 15 = 119, and 40 is looked up as 15.
  const Decoded decoded = decodeBytes("P2 4 1 15\n15 7 0 40\n");
  ASSERT_FALSE(decoded.result.failed) << decoded.result.error.text;
  // (15 / 2 + v × 255) / 15, and a sample above the maximum counts as the maximum.
  EXPECT_EQ(decoded.rows[0], (std::vector<std::uint8_t>{255, 119, 0, 255}));
}

TEST(PpmSamples, RawSamplesAboveTheMaximumAreClamped) {
  // The table has 101 entries, so the sample 200 would index past its end if it were not held to
  // 100. The sample 50 gives (50 + 12750) / 100 = 128.
  const Decoded decoded = decodeBytes(std::string("P5 3 1 100\n") + "\x64\xC8\x32");
  ASSERT_FALSE(decoded.result.failed) << decoded.result.error.text;
  EXPECT_EQ(decoded.rows[0], (std::vector<std::uint8_t>{255, 255, 128}));
}

TEST(PpmHeader, CommentLineBetweenKindAndWidth) {
  // Exactly the 24 bytes the picture needs: if the header consumed one byte too many, the second
  // row would come up short.
  const std::string pixels(4 * 2 * 3, '\x11');
  const Decoded decoded = decodeBytes("P6\n# made by hand\n4 2 255\n" + pixels);
  ASSERT_FALSE(decoded.result.failed) << decoded.result.error.text;
  EXPECT_EQ(decoded.output.width, 4);
  EXPECT_EQ(decoded.output.height, 2);
  EXPECT_EQ(decoded.pixel(3, 1), (std::vector<int>{17, 17, 17}));
}

TEST(PpmHeader, BlanksOfEveryKindSeparateNumbers) {
  // The comment counts as the line end that closes it. The last sample has nothing after it: a
  // number may be ended by the end of the file.
  const Decoded decoded = decodeBytes("P3\t2\r\n1 #c\n255 1 2 3\t4\r5\n6");
  ASSERT_FALSE(decoded.result.failed) << decoded.result.error.text;
  EXPECT_EQ(decoded.rows[0], (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6}));
}

struct BadPpmCase {
  const char* what;
  std::string bytes;
  const char* message;
};

TEST(PpmBadFiles, EndWithTheirMessage) {
  // A lone "P" has no kind and so is no PPM, while "P6 4" ends where a number is due. Numbers
  // above 65535 are held at 65536 while their digits are read, so the 20-digit maximum cannot wrap
  // round to an acceptable value. The short raw picture fills its first row of 4 bytes and fails
  // in the second, which has only one.
  const std::vector<BadPpmCase> cases{
      {"kind 4", "P4 2 2 255\n", picturetext::kNotPpm},
      {"kind 7", "P7 2 2 255\n", picturetext::kNotPpm},
      {"no kind", "P", picturetext::kNotPpm},
      {"zero width", "P6 0 2 255\n", picturetext::kNotPpm},
      {"zero height", "P5 2 0 255\n", picturetext::kNotPpm},
      {"zero maximum", "P5 2 2 0\n", picturetext::kNotPpm},
      {"width beyond 16 bits", "P5 70000 2 255\n", picturetext::kNotPpm},
      {"maximum beyond 16 bits", "P2 1 1 99999999999999999999\n1", picturetext::kNotPpm},
      {"end of file in the header", "P6 4", picturetext::kPpmPrematureEnd},
      {"letter for a number", "P6 4 x 255\n", picturetext::kPpmBogusData},
      {"short raw row", "P5 4 2 255\n\1\2\3\4\5", picturetext::kPpmPrematureEnd},
      {"short text picture", "P2 2 2 255\n1 2 3", picturetext::kPpmPrematureEnd},
      {"bogus text sample", "P2 2 1 255\n1 -2", picturetext::kPpmBogusData},
  };
  for (const BadPpmCase& bad : cases) {
    const Decoded decoded = decodeBytes(bad.bytes);
    EXPECT_TRUE(decoded.result.failed) << bad.what;
    EXPECT_STREQ(decoded.result.error.text, bad.message) << bad.what;
    // A failed picture must not be reported to the sink as ended, even when some of its rows were
    // delivered.
    EXPECT_FALSE(decoded.ended) << bad.what;
  }
}

}  // namespace

}  // namespace viewer
