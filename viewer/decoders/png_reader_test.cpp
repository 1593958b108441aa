/*
 * Checks the PNG reader against files that command-line tools write from known samples, and
 * against copies of such files damaged byte by byte. A test makes its temporary directory first,
 * because the files have bare relative names, then runs the tool, reads the file back into memory
 * and decodes it from there. Rows, header fields, messages and the sink's calls are compared with
 * what the samples lead to. The tools are required: when one is missing, the assertion on its
 * command fails and the test is not skipped.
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

// ---- Pictures made by ImageMagick, one of each kind

struct ToolPngCase {
  const char* what;
  int channels;         // of the picture given to the tool
  const char* options;  // for convert, before the output name
  // Expected twice: in the output's description and in whether the sink was handed a map.
  bool colourMapped;
  bool grey;
};

// GoogleTest finds this function by its name and prints the description instead of the raw bytes
// of the struct.
void PrintTo(const ToolPngCase& pngCase, std::ostream* out) { *out << pngCase.what; }

class PngFromTool : public ::testing::TestWithParam<ToolPngCase> {};

TEST_P(PngFromTool, RowsEqualThePictureGivenToTheTool) {
  testsupport::TemporaryDirectory directory;
  const ToolPngCase& pngCase = GetParam();
  // Neither 11 nor 9 is a multiple of 8, the side of PNG's interlacing pattern, so the interlaced
  // cases also cover incomplete blocks at the right and bottom edges.
  const readertest::Picture picture = readertest::fPicture(11, 9, pngCase.channels);
  readertest::writePnm("f.pnm", picture);
  ASSERT_TRUE(readertest::run(std::string("convert f.pnm ") + pngCase.options));
  // The tool's file is checked on its own first, so that a failure further down points to the
  // reader.
  ASSERT_TRUE(readertest::run("pngcheck f.png"));
  const Decoded decoded = decodeBytes(readertest::readFile("f.png"));
  ASSERT_FALSE(decoded.result.failed) << decoded.result.error.text;
  EXPECT_TRUE(decoded.ended);
  EXPECT_EQ(decoded.result.header.format, PictureFormat::png);
  EXPECT_EQ(decoded.output.colourMapped, pngCase.colourMapped);
  EXPECT_EQ(decoded.sawMap, pngCase.colourMapped);
  EXPECT_EQ(decoded.result.header.grey, pngCase.grey);
  std::string where;
  EXPECT_TRUE(readertest::samePixels(decoded, picture, where)) << where;
  // The streamed part is evaluated only when the expectation fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(decoded.messages.empty()) << decoded.messages.front();
}

// The prefix before f.png chooses the kind of file. The output must keep that name, because the
// test reads it back. The 16-bit cases are compared with the same picture as the others, so their
// samples must come down to the right 8-bit values.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PngFromTool,
    ::testing::Values(
        ToolPngCase{"rgb", 3, "png24:f.png", false, false},
        ToolPngCase{"rgb 16 bits", 3, "-depth 16 png48:f.png", false, false},
        ToolPngCase{"palette", 3, "png8:f.png", true, false},
        ToolPngCase{"grey", 1, "-type Grayscale -depth 8 png:f.png", false, true},
        ToolPngCase{"grey 16 bits", 1, "-type Grayscale -depth 16 png:f.png", false, true},
        ToolPngCase{"interlaced rgb", 3, "-interlace PNG png24:f.png", false, false},
        ToolPngCase{"interlaced palette", 3, "-interlace PNG png8:f.png", true, false}),
    [](const auto& info) {
      // GoogleTest accepts no blanks in test names: "rgb 16 bits" becomes "rgb_16_bits". The
      // descriptions must stay different from one another for the same reason.
      std::string name = info.param.what;
      for (char& c : name)
        if (c == ' ') c = '_';
      return name;
    });

// A grey picture of two bits per pixel: four levels widened to 0, 85, 170, 255.
TEST(PngPixels, GreyOfTwoBitsIsWidened) {
  testsupport::TemporaryDirectory directory;
  // The length is given because the first sample is a zero byte, which would end a plain literal:
  // 9 bytes of header and 4 samples make 13.
  readertest::writeFile("g.pgm", std::string("P5\n4 1\n3\n\x00\x01\x02\x03", 13));
  ASSERT_TRUE(readertest::run("(pnmtopng g.pgm > g.png)"));
  // Makes sure that the tool really wrote two bits per pixel; with an 8-bit file the widening
  // would not be tested.
  ASSERT_TRUE(readertest::run("pngcheck -v g.png | grep -q '2-bit grayscale'"));
  const Decoded decoded = decodeBytes(readertest::readFile("g.png"));
  ASSERT_FALSE(decoded.result.failed) << decoded.result.error.text;
  EXPECT_EQ(decoded.rows[0], (std::vector<std::uint8_t>{0, 85, 170, 255}));
}

// ---- Transparency over the background the file names, black when it names none

std::string pam(const char* tupleType, int depth, const std::string& samples, int width) {
  // One row with a maximum of 255, so samples must hold width × depth bytes, for example 16 for
  // four RGB_ALPHA pixels.
  return "P7\nWIDTH " + std::to_string(width) + "\nHEIGHT 1\nDEPTH " + std::to_string(depth) +
         "\nMAXVAL 255\nTUPLTYPE " + tupleType + "\nENDHDR\n" + samples;
}

int over(int colour, int alpha, int background) {
  // Adding 127 before the division rounds to the nearest value. Red 255 at alpha 128 over 32 gives
  // (32640 + 4064 + 127) / 255 = 144.
  return (colour * alpha + background * (255 - alpha) + 127) / 255;
}

TEST(PngAlpha, ColoursAreLaidOverTheBackground) {
  testsupport::TemporaryDirectory directory;
  // Red at alpha 0, 128 and 255, then green at 64.
  readertest::writeFile("a.pam", pam("RGB_ALPHA", 4,
                                     std::string("\xff\x00\x00\x00\xff\x00\x00\x80\xff\x00\x00\xff"
                                                 "\x00\xff\x00\x40", 16), 4));
  struct Case {
    const char* what;
    const char* options;
    int background[3];
  };
  const Case cases[] = {
      {"named background", "-background '#204060'", {0x20, 0x40, 0x60}},
      {"no background", "-define png:exclude-chunks=bKGD", {0, 0, 0}},
  };
  // The samples of a.pam again as red, green, blue and alpha; the two must be changed together.
  const int colours[4][4] = {{255, 0, 0, 0}, {255, 0, 0, 128}, {255, 0, 0, 255}, {0, 255, 0, 64}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(readertest::run(std::string("convert a.pam ") + c.options + " png32:a.png"));
    const Decoded decoded = decodeBytes(readertest::readFile("a.png"));
    ASSERT_FALSE(decoded.result.failed) << decoded.result.error.text;
    // Alpha must be gone from the rows. This is an assertion because the loop below reads three
    // channels of each pixel.
    ASSERT_EQ(decoded.output.components, 3);
    for (int x = 0; x < 4; ++x)
      for (int channel = 0; channel < 3; ++channel)
        EXPECT_EQ(decoded.pixel(x, 0)[static_cast<std::size_t>(channel)],
                  over(colours[x][channel], colours[x][3], c.background[channel]))
            << x << " " << channel;
  }
}

TEST(PngAlpha, GreyWithAlphaStaysGrey) {
  testsupport::TemporaryDirectory directory;
  // Two pixels: grey 200 at alpha 128 and grey 40 at alpha 255. Over black the first becomes
  // (25600 + 127) / 255 = 100, and the opaque one stays 40.
  readertest::writeFile("g.pam", pam("GRAYSCALE_ALPHA", 2, std::string("\xc8\x80\x28\xff", 4), 2));
  ASSERT_TRUE(readertest::run("convert g.pam -define png:exclude-chunks=bKGD -define png:color-type=4 g.png"));
  ASSERT_TRUE(readertest::run("pngcheck -v g.png | grep -q 'grayscale+alpha'"));
  const Decoded decoded = decodeBytes(readertest::readFile("g.png"));
  ASSERT_FALSE(decoded.result.failed) << decoded.result.error.text;
  EXPECT_TRUE(decoded.result.header.grey);
  EXPECT_EQ(decoded.rows[0], (std::vector<std::uint8_t>{static_cast<std::uint8_t>(over(200, 128, 0)), 40}));
}

// This ImageMagick names no background in a palette file: the transparent entry is black.
TEST(PngAlpha, ATransparentPaletteEntryTakesTheBackground) {
  testsupport::TemporaryDirectory directory;
  readertest::writeFile("p.pam", pam("RGB_ALPHA", 4,
                                     std::string("\xff\x00\x00\x00\x00\x00\xff\xff", 8), 2));
  ASSERT_TRUE(readertest::run("convert p.pam -background '#204060' png8:p.png"));
  // Without a tRNS chunk the palette would hold no transparency and the test would prove nothing.
  ASSERT_TRUE(readertest::run("pngcheck -v p.png | grep -q tRNS"));
  const Decoded decoded = decodeBytes(readertest::readFile("p.png"));
  ASSERT_FALSE(decoded.result.failed) << decoded.result.error.text;
  ASSERT_TRUE(decoded.output.colourMapped);
  // Black is the right answer only while the file names no background, so a tool that does write
  // one stops the test here instead of failing on the colours.
  ASSERT_FALSE(readertest::run("pngcheck -v p.png | grep -q bKGD"));
  EXPECT_EQ(decoded.pixel(0, 0), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(decoded.pixel(1, 0), (std::vector<int>{0, 0, 255}));
}

// ---- Damaged files end with the viewer's own messages

std::uint32_t crc32Of(const std::string& bytes) {
  std::uint32_t crc = 0xffffffffu;
  for (unsigned char byte : bytes) {
    crc ^= byte;
    // The subtraction makes a mask without a branch: a low bit of 1 gives all ones and applies the
    // polynomial, a low bit of 0 gives zero and leaves only the shift.
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1)));
  }
  return ~crc;
}

void putBig32(std::string& bytes, std::size_t at, std::uint32_t value) {
  // Most significant byte first, as PNG stores its numbers: 70000 becomes 00 01 11 70. The bytes
  // are replaced in place, so the string must already reach at + 4.
  for (int k = 0; k < 4; ++k) bytes[at + k] = static_cast<char>(value >> (24 - 8 * k));
}

TEST(PngBadFiles, EndWithTheirMessage) {
  testsupport::TemporaryDirectory directory;
  readertest::writePnm("f.pnm", readertest::fPicture(40, 30, 3));
  ASSERT_TRUE(readertest::run("convert f.pnm png24:f.png"));
  const std::string good = readertest::readFile("f.png");
  const std::size_t idat = good.find("IDAT");
  ASSERT_NE(idat, std::string::npos);

  std::string damaged = good;
  // The chunk's data begins 4 bytes after the start of its name, so this changes the seventh data
  // byte. The exclusive or with a nonzero value always alters it.
  damaged[idat + 10] = static_cast<char>(damaged[idat + 10] ^ 0x55);  // the checksum no longer fits
  std::string tooWide = good;
  // The width is at 16 and the height at 20. The checksum at 29 covers the 17 bytes from 12, the
  // chunk name and its 13 data bytes. Unless it is renewed, the file would be refused for its
  // checksum and not for its width.
  putBig32(tooWide, 16, 70000);
  putBig32(tooWide, 29, crc32Of(tooWide.substr(12, 17)));
  std::string huge = good;  // within the sides, beyond what its data holds
  putBig32(huge, 16, 60000);
  putBig32(huge, 20, 60000);
  // Here a stale checksum would give the very message expected below, but for the wrong reason.
  putBig32(huge, 29, crc32Of(huge.substr(12, 17)));

  struct Case {
    const char* what;
    std::string bytes;
    const char* message;
  };
  const Case cases[] = {
      {"not a PNG", "GIF87a and more", picturetext::kNotPng},
      {"signature only", good.substr(0, 8), picturetext::kPngPrematureEnd},
      {"cut in its data", good.substr(0, idat + 30), picturetext::kPngPrematureEnd},
      {"checksum", damaged, picturetext::kPngDamaged},
      {"too wide", tooWide, picturetext::kPngTooLarge},
      {"data too short for its sides", huge, picturetext::kPngDamaged},
  };
  for (const Case& c : cases) {
    // The reader is named, not chosen by the first bytes, so that the GIF signature comes to the
    // PNG reader and gets its refusal.
    const Decoded decoded = decodeBytes(c.bytes, {}, kViewerTraceLevel, &pngReader());
    EXPECT_TRUE(decoded.result.failed) << c.what;
    EXPECT_STREQ(decoded.result.error.text, c.message) << c.what;
  }
}

TEST(PngBadFiles, TheInformationLineNamesTheSize) {
  testsupport::TemporaryDirectory directory;
  readertest::writePnm("f.pnm", readertest::fPicture(11, 9, 3));
  ASSERT_TRUE(readertest::run("convert f.pnm png24:f.png"));
  // Trace level 1 is the level at which readPngHeader reports its line.
  const Decoded decoded = decodeBytes(readertest::readFile("f.png"), {}, 1);
  ASSERT_FALSE(decoded.messages.empty());
  EXPECT_EQ(decoded.messages.front(), "11x9 PNG image");
}

}  // namespace

namespace {

// An interlaced picture is gathered whole first: the sink's poll is asked meanwhile, and its
// message ends the picture before any row.
TEST(PngPoll, ThePollStopsAnInterlacedPictureBeforeItsRows) {
  testsupport::TemporaryDirectory directory;
  readertest::writePnm("f.pnm", readertest::fPicture(40, 30, 3));
  ASSERT_TRUE(readertest::run("convert f.pnm -interlace PNG png24:f.png"));
  const std::string bytes = readertest::readFile("f.png");
  // Both callbacks are plain function pointers and capture nothing, so they share their counts
  // through the sink's context.
  struct Watch {
    int polls = 0;
    int rows = 0;
    int stopAfter = 0;
  };
  // Stop at the first poll, stop at the sixth, and a limit too high to be reached.
  for (const int stopAfter : {0, 5, 1000000}) {
    Watch watch{0, 0, stopAfter};
    PictureSink sink;
    sink.context = &watch;
    sink.row = [](void* context, const std::uint8_t*, int) -> const char* {
      ++static_cast<Watch*>(context)->rows;
      return nullptr;
    };
    sink.poll = [](void* context) -> const char* {
      auto& seen = *static_cast<Watch*>(context);
      // With stopAfter 5 the first five calls answer null and the sixth, 6 > 5, answers "E".
      return ++seen.polls > seen.stopAfter ? "E" : nullptr;
    };
    codecs::MemoryBytes memory{reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), 0};
    codecs::ByteStream stream;
    codecs::openByteStream(stream, codecs::memoryByteSource(memory), 1024);
    const DecodeResult result = decodePictureWith(pngReader(), stream, sink);
    if (stopAfter < 1000) {
      EXPECT_TRUE(result.failed) << stopAfter;
      EXPECT_STREQ(result.error.text, "E");
      EXPECT_EQ(watch.rows, 0);
      // Equality also shows that the sink is not asked again once it has answered with a message.
      EXPECT_EQ(watch.polls, stopAfter + 1);
    } else {
      EXPECT_FALSE(result.failed) << result.error.text;
      EXPECT_EQ(watch.rows, 30);
      EXPECT_GE(watch.polls, 30);
    }
  }
}

}  // namespace

}  // namespace viewer
