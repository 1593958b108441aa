/*
 * Checks the Targa reader in two ways: against files that ImageMagick writes from a known picture,
 * and against small files assembled byte by byte. The tool tests go from a Picture through convert
 * to decodeBytes and compare pixels, map and row order. The handmade ones change a few fields of a
 * valid default header, let targa() serialise it, and inspect the recorded decode. Broken files
 * must end in the exact message for their fault and never reach the end-of-output callback.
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

// ---- Pictures made by ImageMagick

struct ToolTargaCase {
  // Names the case in test output and in the parameter's printed form.
  const char* what;
  const char* options;  // for convert
  int channels;         // of the picture given to the tool
  int imageType;        // byte 2 of the file the tool wrote
  bool colourMapped;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in place
// of the raw bytes of the struct.
void PrintTo(const ToolTargaCase& targaCase, std::ostream* out) { *out << targaCase.what; }

class TargaFromTool : public ::testing::TestWithParam<ToolTargaCase> {};

// This ImageMagick writes rows in memory order whatever origin it records, so the bottom-up file
// is made from the flipped picture; netpbm's reader, when present, confirms each file first.
TEST_P(TargaFromTool, RowsEqualThePictureGivenToTheTool) {
  // The test is skipped, not failed, on a machine without the tool.
  if (!readertest::toolExists("convert")) GTEST_SKIP() << "ImageMagick missing";
  testsupport::TemporaryDirectory directory;
  const ToolTargaCase& targaCase = GetParam();
  // With 11 columns and 9 rows, swapped dimensions cannot pass, and the row numbers run from 0 to
  // 8.
  const readertest::Picture picture = readertest::fPicture(11, 9, targaCase.channels);
  readertest::writePnm("f.pnm", picture);
  for (const bool topLeft : {true, false}) {
    SCOPED_TRACE(topLeft ? "top-left origin" : "bottom-left origin");
    ASSERT_TRUE(readertest::run(std::string("convert f.pnm ") +
                                (topLeft ? "-orient TopLeft " : "-flip -orient BottomLeft ") +
                                targaCase.options + " tga:f.tga"));
    const std::string bytes = readertest::readFile("f.tga");
    // The header takes 18 bytes, so this also makes the reads of bytes 2 and 17 below valid.
    ASSERT_GT(bytes.size(), 18u);
    // Together with the origin check below, this makes sure the tool really produced the variant
    // under test; otherwise a pass would say nothing about that variant.
    ASSERT_EQ(bytes[2], targaCase.imageType);
    ASSERT_EQ((bytes[17] & 0x20) != 0, topLeft);
    // The parentheses keep the output in check.ppm despite the redirection that run() appends. If
    // tgatoppm is absent or refuses the file, this cross-check is left out and the decode is still
    // tested.
    if (readertest::run("(tgatoppm f.tga > check.ppm)")) {
      const readertest::Picture check = readertest::readPnm("check.ppm");
      ASSERT_EQ(check.width, picture.width);
      ASSERT_EQ(check.height, picture.height);
      for (std::size_t sample = 0; sample < check.pixels.size(); ++sample) {
        const std::size_t channels = static_cast<std::size_t>(picture.channels);
        // The check file is expected to have three samples per pixel even for grey. Sample 7
        // belongs to pixel 2: it maps to index 2 in a grey picture and to 2 * 3 + 1 = 7 in an RGB
        // one.
        const std::size_t index = sample / 3 * channels + (channels == 3 ? sample % 3 : 0);
        ASSERT_EQ(check.pixels[sample], picture.pixels[index])
            << "the tool's file differs from its picture at sample " << sample;
      }
    }

    const Decoded decoded = decodeBytes(bytes);
    // A failed decode stops the test here, before samePixels and the order checks use rows that
    // may not exist.
    ASSERT_FALSE(decoded.result.failed) << decoded.result.error.text;
    EXPECT_TRUE(decoded.ended);
    EXPECT_EQ(decoded.output.colourMapped, targaCase.colourMapped);
    // The map callback is expected for indexed pictures and must stay silent for the others.
    EXPECT_EQ(decoded.sawMap, targaCase.colourMapped);
    EXPECT_EQ(decoded.result.header.grey, targaCase.channels == 1);
    std::string where;
    EXPECT_TRUE(readertest::samePixels(decoded, picture, where)) << where;
    // In a bottom-left file the first stored row is the picture's last, row 8.
    EXPECT_EQ(decoded.order.front(), topLeft ? 0 : 8);
    EXPECT_EQ(decoded.order.back(), topLeft ? 8 : 0);
  }
}

// Types 9, 10 and 11 are the run-length forms of 1, 2 and 3. The alpha case is compared with a
// three-channel picture, so alpha must not disturb the colours.
INSTANTIATE_TEST_SUITE_P(
    Kinds, TargaFromTool,
    ::testing::Values(
        ToolTargaCase{"true colour", "-type TrueColor -compress none", 3, 2, false},
        ToolTargaCase{"true colour RLE", "-type TrueColor -compress RLE", 3, 10, false},
        ToolTargaCase{"with alpha", "-type TrueColorAlpha -compress none", 3, 2, false},
        ToolTargaCase{"colour-mapped", "-type Palette -compress none", 3, 1, true},
        ToolTargaCase{"colour-mapped RLE", "-type Palette -compress RLE", 3, 9, true},
        ToolTargaCase{"grey", "-type Grayscale -compress none", 1, 3, false},
        ToolTargaCase{"grey RLE", "-type Grayscale -compress RLE", 1, 11, false}));

// ---- Files by hand

struct TargaHeader {
  // The defaults describe a valid picture: 2x2, uncompressed 24-bit true colour, bottom-up,
  // without ID or map, so 12 pixel bytes complete it. A test sets only the fields it is about.
  int idLength = 0;
  int mapType = 0;
  int imageType = 2;
  int mapFirst = 0;
  int mapLength = 0;
  int mapEntryBits = 0;
  int width = 2;
  int height = 2;
  int pixelBits = 24;
  int flags = 0;
};

// Serialises the 18 header bytes in file order and appends rest, which must hold the ID, map and
// pixels in that order. Nothing is validated, so impossible headers can be written too.
std::string targa(const TargaHeader& header, const std::string& rest) {
  // Two-byte fields are stored low byte first: 300 becomes 0x2C, 0x01.
  auto word = [](int value) {
    return std::string{static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)};
  };
  std::string bytes;
  bytes.push_back(static_cast<char>(header.idLength));
  bytes.push_back(static_cast<char>(header.mapType));
  bytes.push_back(static_cast<char>(header.imageType));
  bytes += word(header.mapFirst) + word(header.mapLength);
  bytes.push_back(static_cast<char>(header.mapEntryBits));
  // The two zero words are the picture's origin fields, needed to put width and height at their
  // proper offsets.
  bytes += word(0) + word(0) + word(header.width) + word(header.height);
  bytes.push_back(static_cast<char>(header.pixelBits));
  bytes.push_back(static_cast<char>(header.flags));
  return bytes + rest;
}

// Takes ints so that values above 127 can be listed without a cast at each one.
std::string bytesOf(std::initializer_list<int> values) {
  std::string bytes;
  for (const int value : values) bytes.push_back(static_cast<char>(value));
  return bytes;
}

TEST(TargaPixels, SixteenBitPixelsWidenFiveBitComponents) {
  // Both depths store two bytes per pixel and must decode identically.
  for (const int pixelBits : {16, 15}) {
    TargaHeader header;
    header.width = 3;
    header.height = 1;
    header.pixelBits = pixelBits;
    // 0x7FFF white, 0x001F pure blue, 0x4210: 16 in each component.
    const Decoded decoded =
        decodeBytes(targa(header, bytesOf({0xFF, 0x7F, 0x1F, 0x00, 0x10, 0x42})));
    ASSERT_FALSE(decoded.result.failed) << decoded.result.error.text;
    EXPECT_EQ(decoded.pixel(0, 0), (std::vector<int>{255, 255, 255})) << pixelBits;
    EXPECT_EQ(decoded.pixel(1, 0), (std::vector<int>{0, 0, 255})) << pixelBits;
    // 16 of 31 widens to 16 * 8 + 16 / 4 = 132, and by the same sum 31 gives 248 + 7 = 255, so
    // white stays full white.
    EXPECT_EQ(decoded.pixel(2, 0), (std::vector<int>{132, 132, 132})) << pixelBits;
  }
}

TEST(TargaPixels, TopLeftFlagKeepsFileOrderOtherwiseBottomUp) {
  const std::string pixels = bytesOf({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
  TargaHeader header;
  const Decoded bottomUp = decodeBytes(targa(header, pixels));
  // The first stored row is delivered first but belongs at the bottom, hence row number 1 before
  // 0.
  EXPECT_EQ(bottomUp.order, (std::vector<int>{1, 0}));
  EXPECT_EQ(bottomUp.result.header.rowOrder, RowOrder::bottomUp);
  // Stored bytes 1, 2, 3 are blue, green, red, so the pixel reads 3, 2, 1.
  EXPECT_EQ(bottomUp.pixel(0, 1), (std::vector<int>{3, 2, 1}));
  header.flags = 0x20;
  const Decoded topDown = decodeBytes(targa(header, pixels));
  EXPECT_EQ(topDown.order, (std::vector<int>{0, 1}));
  EXPECT_EQ(topDown.pixel(0, 0), (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(topDown.pixel(1, 1), (std::vector<int>{12, 11, 10}));
}

TEST(TargaPixels, RunLengthPacketsRunAcrossRows) {
  TargaHeader header;
  header.imageType = 11;
  header.pixelBits = 8;
  header.width = 3;
  header.height = 2;
  header.flags = 0x20;
  // A run of 4 × 7, then 2 raw pixels.
  const Decoded decoded = decodeBytes(targa(header, bytesOf({0x83, 7, 0x01, 20, 30})));
  ASSERT_FALSE(decoded.result.failed) << decoded.result.error.text;
  EXPECT_EQ(decoded.rows[0], (std::vector<std::uint8_t>{7, 7, 7}));
  // The leading 7 is the run's fourth pixel: the packet begun in row 0 has to survive into the
  // next row call. The raw packet then fills the other two columns.
  EXPECT_EQ(decoded.rows[1], (std::vector<std::uint8_t>{7, 20, 30}));
}

TEST(TargaPixels, IdFieldIsSkippedAndMapIsReadBlueGreenRed) {
  TargaHeader header;
  header.idLength = 3;
  header.mapType = 1;
  header.imageType = 1;
  header.mapLength = 2;
  header.mapEntryBits = 24;
  header.pixelBits = 8;
  header.width = 2;
  header.height = 1;
  // A file with an ID field does not start with 0, so it is given to the reader directly.
  const Decoded decoded = readertest::decodeBytes(
      targa(header, bytesOf({'a', 'b', 'c', 10, 20, 30, 40, 50, 60, 1, 0})), {}, 0, &targaReader());
  ASSERT_FALSE(decoded.result.failed) << decoded.result.error.text;
  EXPECT_EQ(decoded.map.count, 2);
  // Pixel 0 holds index 1, whose stored entry 40, 50, 60 is blue, green, red. Had the three ID
  // bytes not been skipped, the map entries would be shifted.
  EXPECT_EQ(decoded.pixel(0, 0), (std::vector<int>{60, 50, 40}));
  EXPECT_EQ(decoded.pixel(1, 0), (std::vector<int>{30, 20, 10}));
}

TEST(TargaPixels, InformationLineNamesTheKind) {
  TargaHeader header;
  header.imageType = 3;
  header.pixelBits = 8;
  const Decoded traced = decodeBytes(targa(header, bytesOf({1, 2, 3, 4})), {}, 1);
  EXPECT_EQ(traced.messages, std::vector<std::string>{"2x2 grayscale Targa image"});
  // At the default trace level the same file must produce no message.
  EXPECT_TRUE(decodeBytes(targa(header, bytesOf({1, 2, 3, 4}))).messages.empty());
}

// ---- Bad files

struct BadTargaCase {
  const char* what;
  std::string bytes;
  const char* message;
};

// Each header departs from the valid default just far enough to reach one rejection, so the
// expected message identifies the check that fired.
std::vector<BadTargaCase> badTargaCases() {
  TargaHeader pixelSize;
  pixelSize.pixelBits = 12;
  TargaHeader fiveBytes;
  fiveBytes.pixelBits = 40;
  TargaHeader interleaved;
  interleaved.flags = 0x40;
  TargaHeader mapType2;
  mapType2.mapType = 2;
  TargaHeader mappedWide;
  mappedWide.imageType = 1;
  mappedWide.mapType = 1;
  mappedWide.pixelBits = 16;
  // Keeps the default 24 bits, which grey does not accept.
  TargaHeader greyWide;
  greyWide.imageType = 3;
  TargaHeader unknownType;
  unknownType.imageType = 4;
  // The map type stays 0 here and in the next two map cases; the reader goes by the map's length,
  // so these entries are still checked.
  TargaHeader bigMap;
  bigMap.mapLength = 300;
  bigMap.mapEntryBits = 24;
  TargaHeader offsetMap;
  offsetMap.mapLength = 2;
  offsetMap.mapFirst = 1;
  offsetMap.mapEntryBits = 24;
  TargaHeader map16;
  map16.mapLength = 2;
  map16.mapEntryBits = 16;
  // Passes the check of type and pixel size, and is refused only once the map turns out to be
  // empty.
  TargaHeader mappedNoMap;
  mappedNoMap.imageType = 1;
  mappedNoMap.mapType = 1;
  mappedNoMap.pixelBits = 8;
  TargaHeader plain;
  TargaHeader runLength;
  runLength.imageType = 10;
  // Twelve bytes are four 3-byte pixels, enough for the default 2x2 picture, so the header cases
  // do not fail for lack of pixel data.
  const std::string fourPixels(12, '\x05');
  // The short header has 17 of its 18 bytes. The cut pixels give 10 of 12 bytes, so one row
  // completes and the second fails. The cut run has its packet byte but no pixel to repeat.
  return {
      {"short header", targa(plain, "").substr(0, 17), picturetext::kTargaShortHeader},
      {"pixel size 12", targa(pixelSize, fourPixels), picturetext::kTargaUnsupported},
      {"pixel size 40", targa(fiveBytes, fourPixels), picturetext::kTargaUnsupported},
      {"interleaved", targa(interleaved, fourPixels), picturetext::kTargaUnsupported},
      {"colour map type 2", targa(mapType2, fourPixels), picturetext::kTargaUnsupported},
      {"colour-mapped with 2-byte pixels", targa(mappedWide, fourPixels),
       picturetext::kTargaUnsupported},
      {"grey with 3-byte pixels", targa(greyWide, fourPixels), picturetext::kTargaUnsupported},
      {"image type 4", targa(unknownType, fourPixels), picturetext::kTargaUnsupported},
      {"map of 300 entries", targa(bigMap, fourPixels), picturetext::kTargaMapTooLarge},
      {"map starting at 1", targa(offsetMap, fourPixels), picturetext::kTargaMapTooLarge},
      {"16-bit map entries", targa(map16, fourPixels), picturetext::kTargaMapUnsupported},
      {"colour-mapped without a map", targa(mappedNoMap, "\1\1\1\1"),
       picturetext::kTargaUnsupported},
      {"pixels cut short", targa(plain, fourPixels.substr(0, 10)), picturetext::kTargaPrematureEnd},
      {"run cut short", targa(runLength, bytesOf({0x83})), picturetext::kTargaPrematureEnd},
  };
}

TEST(TargaBadFiles, EndWithTheirMessage) {
  // All cases share one test, so each expectation prints the case's name.
  for (const BadTargaCase& bad : badTargaCases()) {
    const Decoded decoded = decodeBytes(bad.bytes);
    EXPECT_TRUE(decoded.result.failed) << bad.what;
    EXPECT_STREQ(decoded.result.error.text, bad.message) << bad.what;
    // A row failure can come after output has started, yet the decode must not report a completed
    // picture.
    EXPECT_FALSE(decoded.ended) << bad.what;
  }
}

TEST(TargaBadFiles, HugeDimensionsEndAtTheEndOfTheData) {
  // The claimed picture has over four thousand million pixels, but the test's row table holds only
  // 65535 empty rows, since pixels are stored on delivery.
  TargaHeader header;
  header.width = 65535;
  header.height = 65535;
  header.imageType = 10;
  // One run of 128 pixels, then nothing.
  const Decoded decoded = decodeBytes(targa(header, bytesOf({0xFF, 1, 2, 3})));
  EXPECT_TRUE(decoded.result.failed);
  EXPECT_STREQ(decoded.result.error.text, picturetext::kTargaPrematureEnd);
  // 128 pixels do not fill one row of 65535, so no row may be delivered.
  EXPECT_TRUE(decoded.order.empty());
}

}  // namespace

}  // namespace viewer
