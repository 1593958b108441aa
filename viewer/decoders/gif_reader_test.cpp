/*
 * Runs the GIF reader over hand-made files and over ImageMagick's output, and checks the pixels,
 * row order, colour map, warnings and errors it reports. A hand-made file starts as a HandGif:
 * packCodes turns chosen LZW codes into bits, subBlocks cuts them into length-prefixed blocks,
 * build sets these between header and trailer, and decodeBytes decodes the result. The tests that
 * need ImageMagick are skipped where it is missing. packCodes has to widen its codes exactly when
 * the decoder does, since one step of difference would shift the codes that follow.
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

// ---- GIF files by hand: explicit LZW codes, packed as the decoder expects them

// Packs codes least significant bit first, following the code size the decoder will use.
std::string packCodes(int minimumSize, const std::vector<int>& codes) {
  // Codes below clear stand for single pixels, clear + 1 ends the data and clear + 2 is the first
  // free code: a minimum size of 2 gives 4, 5 and 6, written in 3 bits at first.
  const int clear = 1 << minimumSize;
  int size = minimumSize + 1;
  int nextFree = clear + 2;
  bool afterClear = true;
  std::string bytes;
  unsigned buffer = 0;
  int bits = 0;
  for (const int code : codes) {
    buffer |= static_cast<unsigned>(code) << bits;
    bits += size;
    while (bits >= 8) {
      bytes.push_back(static_cast<char>(buffer & 0xFF));
      buffer >>= 8;
      bits -= 8;
    }
    if (code == clear) {
      size = minimumSize + 1;
      nextFree = clear + 2;
      afterClear = true;
    } else if (afterClear) {
      // The first code after a clear has no previous string to extend, so it defines no entry.
      // This holds for whatever code stands there, even the end code.
      afterClear = false;
    } else if (code != clear + 1 && nextFree < 4096) {
      // Each further code defines one entry, and the width grows once the next free code no longer
      // fits. With a minimum size of 2, the codes 4, 1, 1, 1 take 3 bits each while nextFree goes
      // 6, 7, 8, so the following code takes 4 bits. At 4096 nextFree stops and the width stays at
      // 12.
      ++nextFree;
      if (nextFree >= (1 << size) && size < 12) ++size;
    }
  }
  // Leftover bits are padded with zeros to a whole byte; enough padding can read as one more code.
  if (bits > 0) bytes.push_back(static_cast<char>(buffer & 0xFF));
  return bytes;
}

// blockSize must lie between 1 and 255: 0 would never advance, and a larger part would not fit its
// length byte. Without the terminator the chain stays open, so a test can append blocks of its
// own.
std::string subBlocks(const std::string& data, bool terminated = true,
                      std::size_t blockSize = 255) {
  std::string out;
  for (std::size_t at = 0; at < data.size(); at += blockSize) {
    const std::string part = data.substr(at, blockSize);
    out.push_back(static_cast<char>(part.size()));
    out += part;
  }
  if (terminated) out.push_back('\0');
  return out;
}

// Low byte first, as GIF stores its 16-bit numbers: 300 becomes 0x2C 0x01.
std::string word(int value) {
  return {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
}

// Each entry can be computed from its index and seed, modulo 256, so a test can tell which table
// it came from. Entry 15 with seed 100 is red 115, green 240, blue 145.
std::string colourTable(int entries, int seed) {
  std::string table;
  for (int index = 0; index < entries; ++index) {
    table.push_back(static_cast<char>(index + seed));
    table.push_back(static_cast<char>(255 - index));
    table.push_back(static_cast<char>(index * 3 + seed));
  }
  return table;
}

// The defaults describe a 4x3 picture with a global table of 8 colours and no local one. Nothing
// ties data to minimumSize or to the dimensions; each test keeps them consistent, or breaks them
// on purpose.
struct HandGif {
  std::string version = "87a";
  int width = 4;
  int height = 3;
  int globalBits = 2;  // table of 2 << bits entries; -1 = none
  int localBits = -1;
  int aspect = 0;
  std::string beforeImage;
  int minimumSize = 2;
  std::string data;  // already in sub-blocks
};

// With the default fields the signature fills bytes 0 to 5, the screen descriptor 6 to 12 and the
// colour table 13 to 36. The comma is byte 37, the image descriptor 38 to 46, the code size 47,
// and the data starts at 48. badGifCases cuts files at these offsets.
std::string build(const HandGif& gif) {
  std::string file = "GIF" + gif.version + word(gif.width) + word(gif.height);
  file.push_back(static_cast<char>(gif.globalBits >= 0 ? 0x80 | gif.globalBits : 0));
  file.push_back('\0');
  file.push_back(static_cast<char>(gif.aspect));
  if (gif.globalBits >= 0) file += colourTable(2 << gif.globalBits, 10);
  file += gif.beforeImage;
  file += "," + word(0) + word(0) + word(gif.width) + word(gif.height);
  // Bit 0x40 stays clear, so hand-made pictures are never interlaced; only the tool's files cover
  // that.
  file.push_back(static_cast<char>(gif.localBits >= 0 ? 0x80 | gif.localBits : 0));
  if (gif.localBits >= 0) file += colourTable(2 << gif.localBits, 100);
  file.push_back(static_cast<char>(gif.minimumSize));
  file += gif.data;
  file += ";";
  return file;
}

std::vector<int> indexesOf(const Decoded& decoded) {
  std::vector<int> indexes;
  for (const auto& row : decoded.rows)
    for (const std::uint8_t value : row) indexes.push_back(value);
  return indexes;
}

bool contains(const std::vector<std::string>& messages, const std::string& text) {
  for (const auto& message : messages)
    if (message == text) return true;
  return false;
}

// ---- Pictures made by ImageMagick

struct ToolGifCase {
  const char* prefix;  // ImageMagick's writer
  const char* signature;
  bool interlaced;
};

class GifFromTool : public ::testing::TestWithParam<ToolGifCase> {};

TEST_P(GifFromTool, RowsEqualThePictureGivenToTheTool) {
  if (!readertest::toolExists("convert")) GTEST_SKIP() << "ImageMagick missing";
  testsupport::TemporaryDirectory directory;
  const ToolGifCase& gifCase = GetParam();
  const readertest::Picture picture = readertest::fPicture(13, 10, 3);
  readertest::writePnm("f.ppm", picture);
  ASSERT_TRUE(readertest::run(std::string("convert f.ppm ") +
                              (gifCase.interlaced ? "-interlace GIF " : "-interlace none ") +
                              gifCase.prefix + ":f.gif"));
  const std::string bytes = readertest::readFile("f.gif");
  // Makes sure that the tool wrote the GIF version this case is meant to cover.
  ASSERT_EQ(bytes.substr(0, 6), gifCase.signature);

  const Decoded decoded = decodeBytes(bytes);
  ASSERT_FALSE(decoded.result.failed) << decoded.result.error.text;
  EXPECT_TRUE(decoded.ended);
  EXPECT_TRUE(decoded.sawMap);
  EXPECT_TRUE(decoded.output.colourMapped);
  EXPECT_TRUE(decoded.result.header.ownColourMap);
  std::string where;
  EXPECT_TRUE(readertest::samePixels(decoded, picture, where)) << where;
  // For 10 rows the four passes give 0 and 8, then 4, then 2 and 6, then the odd rows.
  const std::vector<int> interlacedOrder{0, 8, 4, 2, 6, 1, 3, 5, 7, 9};
  const std::vector<int> plainOrder{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  EXPECT_EQ(decoded.order, gifCase.interlaced ? interlacedOrder : plainOrder);
  EXPECT_EQ(decoded.result.header.rowOrder,
            gifCase.interlaced ? RowOrder::gifInterlace : RowOrder::topDown);
}

INSTANTIATE_TEST_SUITE_P(Versions, GifFromTool,
                         ::testing::Values(ToolGifCase{"gif87", "GIF87a", false},
                                           ToolGifCase{"gif87", "GIF87a", true},
                                           ToolGifCase{"gif", "GIF89a", false},
                                           ToolGifCase{"gif", "GIF89a", true}));

TEST(GifFromTool, LargerPictureWithFullDictionary) {
  if (!readertest::toolExists("convert")) GTEST_SKIP() << "ImageMagick missing";
  testsupport::TemporaryDirectory directory;
  // Enough noise to fill the 4096-entry dictionary several times over.
  ASSERT_TRUE(readertest::run("convert -size 150x120 xc: +noise Random -colors 200 n.gif"));
  // The expected pixels are the tool's own reading of the finished GIF, so neither the random
  // noise nor the reduction to 200 colours affects the comparison.
  ASSERT_TRUE(readertest::run("convert n.gif n.ppm"));
  const readertest::Picture expected = readertest::readPnm("n.ppm");
  const Decoded decoded = readertest::decodeFile("n.gif");
  ASSERT_FALSE(decoded.result.failed) << decoded.result.error.text;
  EXPECT_EQ(decoded.result.warnings, 0);
  std::string where;
  EXPECT_TRUE(readertest::samePixels(decoded, expected, where)) << where;
}

// ---- Colour tables and code sizes

TEST(GifColourTables, LocalTableReplacesOnlyTheEntriesItCovers) {
  HandGif gif;
  gif.globalBits = 7;   // 256 entries
  gif.localBits = 3;    // 16 entries
  gif.minimumSize = 8;  // 9-bit codes, clear 256, end 257
  gif.width = 3;
  gif.height = 1;
  // Index 200 lies beyond the 16 local entries, so its colour has to come from the global table.
  gif.data = subBlocks(packCodes(8, {256, 0, 15, 200, 257}));
  const Decoded decoded = decodeBytes(build(gif));
  ASSERT_FALSE(decoded.result.failed) << decoded.result.error.text;
  EXPECT_EQ(indexesOf(decoded), (std::vector<int>{0, 15, 200}));
  // Local entries start from seed 100, global ones from 10.
  EXPECT_EQ(decoded.map.red[0], 100);
  EXPECT_EQ(decoded.map.red[15], 115);
  // Entry 15 is the last local one, with blue 15 * 3 + 100 = 145; entry 16 is the first global one
  // kept, with red 16 + 10 = 26.
  EXPECT_EQ(decoded.map.blue[15], 145);
  EXPECT_EQ(decoded.map.red[16], 26);
  EXPECT_EQ(decoded.map.red[200], 210);
  EXPECT_EQ(decoded.map.green[200], 55);
  EXPECT_EQ(decoded.result.warnings, 0);
}

TEST(GifColourTables, InformationLineGivesSizeAndTableColours) {
  HandGif gif;
  // 2 << 3 = 16 entries, the last number of the expected line, although the pixels use only
  // indexes 1 to 3.
  gif.globalBits = 3;
  gif.data = subBlocks(packCodes(2, {4, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 5}));
  const Decoded shown = decodeBytes(build(gif), {}, 1);
  EXPECT_TRUE(contains(shown.messages, "4x3x16 GIF image"));
  const Decoded hidden = decodeBytes(build(gif));
  EXPECT_TRUE(hidden.messages.empty());
  EXPECT_EQ(indexesOf(hidden), (std::vector<int>{1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3}));
}

TEST(GifLzw, CodeEqualToNextFreeRepeatsThePreviousStringAndItsFirstCharacter) {
  HandGif gif;
  gif.width = 6;
  gif.height = 1;
  // 1, then 6 = "1 1" (not yet defined), then 7 = "1 1 1" (not yet defined either).
  gif.data = subBlocks(packCodes(2, {4, 1, 6, 7, 5}));
  const Decoded decoded = decodeBytes(build(gif));
  ASSERT_FALSE(decoded.result.failed);
  // The three codes give 1 + 2 + 3 = 6 pixels, exactly the width.
  EXPECT_EQ(indexesOf(decoded), (std::vector<int>{1, 1, 1, 1, 1, 1}));
  EXPECT_EQ(decoded.result.warnings, 0);
}

TEST(GifLzw, CodesSpanOneByteSubBlocksWhileTheCodeSizeGrowsAndTheDictionaryFills) {
  HandGif gif;
  gif.globalBits = 7;
  gif.minimumSize = 8;
  gif.width = 5000;
  gif.height = 1;
  std::vector<int> codes{256};
  std::vector<int> expected;
  // No clear code follows the first, so the dictionary fills up: entries start at 258 and each
  // literal after the first adds one, which reaches 4096 after 3839 literals. The remaining 1161
  // are read at 12 bits without adding entries.
  for (int pixel = 0; pixel < 5000; ++pixel) {
    codes.push_back(pixel * 7 % 256);
    expected.push_back(pixel * 7 % 256);
  }
  codes.push_back(257);
  // With codes of 9 to 12 bits and one byte per block, each code is spread over at least two
  // blocks.
  gif.data = subBlocks(packCodes(8, codes), true, 1);
  const Decoded decoded = decodeBytes(build(gif));
  ASSERT_FALSE(decoded.result.failed) << decoded.result.error.text;
  EXPECT_EQ(indexesOf(decoded), expected);
  EXPECT_EQ(decoded.result.warnings, 0);
}

TEST(GifLzw, RepeatedClearCodesAreSkipped) {
  HandGif gif;
  gif.width = 3;
  gif.height = 1;
  // Code 6 is still the next free one after three clears, so it repeats the 2 twice.
  gif.data = subBlocks(packCodes(2, {4, 4, 4, 2, 6, 5}));
  const Decoded decoded = decodeBytes(build(gif));
  EXPECT_EQ(indexesOf(decoded), (std::vector<int>{2, 2, 2}));
  EXPECT_EQ(decoded.result.warnings, 0);
}

struct AnomalyCase {
  const char* what;
  std::vector<int> codes;
  std::vector<int> indexes;
};

class GifAnomaly : public ::testing::TestWithParam<AnomalyCase> {};

TEST_P(GifAnomaly, WarnsAndGoesOnWithIndexZero) {
  HandGif gif;
  gif.width = 4;
  gif.height = 1;
  gif.data = subBlocks(packCodes(2, GetParam().codes));
  const Decoded decoded = decodeBytes(build(gif));
  ASSERT_FALSE(decoded.result.failed) << decoded.result.error.text;
  EXPECT_TRUE(decoded.ended);
  EXPECT_EQ(indexesOf(decoded), GetParam().indexes);
  // An assertion, because the next line reads the first message and must not run on an empty list.
  ASSERT_FALSE(decoded.messages.empty());
  EXPECT_EQ(decoded.messages[0], picturetext::kGifAnomaly);
}

// In the first case the next free code is 6, so 7 becomes index 0, and the end code arrives one
// pixel short, which adds the last 0. In the others, 6 and the end code 5 are no single pixels, so
// as first code after a clear each becomes index 0 and decoding goes on with 1, 2, 3.
INSTANTIATE_TEST_SUITE_P(
    Codes, GifAnomaly,
    ::testing::Values(AnomalyCase{"code above next free", {4, 3, 7, 2, 5}, {3, 0, 2, 0}},
                      AnomalyCase{"after clear, not below clear", {4, 6, 1, 2, 3, 5}, {0, 1, 2, 3}},
                      AnomalyCase{"end code right after clear", {4, 5, 1, 2, 3, 5}, {0, 1, 2, 3}}));

TEST(GifEarlyEnd, EndCodeCompletesThePictureWithIndexZero) {
  HandGif gif;
  gif.width = 4;
  gif.height = 3;
  // One more sub-block after the end code, skipped.
  gif.data = subBlocks(packCodes(2, {4, 1, 2, 3, 1, 2, 5}), false) + std::string("\x01\x02\x00", 3);
  const Decoded decoded = decodeBytes(build(gif));
  ASSERT_FALSE(decoded.result.failed) << decoded.result.error.text;
  EXPECT_TRUE(decoded.ended);
  EXPECT_EQ(indexesOf(decoded), (std::vector<int>{1, 2, 3, 1, 2, 0, 0, 0, 0, 0, 0, 0}));
  // Seven pixels are missing, yet the end code is reported only once.
  ASSERT_EQ(decoded.messages.size(), 1u);
  EXPECT_EQ(decoded.messages[0], picturetext::kGifPrematureEnd);
}

TEST(GifEarlyEnd, SubBlocksRunningOutAssumeTheEndCode) {
  HandGif gif;
  gif.width = 4;
  gif.height = 2;
  // The codes fill 12 bits, and the width has just grown to 4, so the 4 padding bits read as a
  // code 0 and give the fourth pixel. The blocks run out at the fifth.
  gif.data = subBlocks(packCodes(2, {4, 3, 3, 3}));
  const Decoded decoded = decodeBytes(build(gif));
  ASSERT_FALSE(decoded.result.failed) << decoded.result.error.text;
  EXPECT_EQ(indexesOf(decoded), (std::vector<int>{3, 3, 3, 0, 0, 0, 0, 0}));
  // Only the first warning of a picture is shown; the second (premature end) is counted.
  ASSERT_EQ(decoded.messages.size(), 1u);
  EXPECT_EQ(decoded.messages[0], picturetext::kGifAnomaly);
  EXPECT_EQ(decoded.result.warnings, 2);
  const Decoded traced = decodeBytes(build(gif), {}, 3);
  EXPECT_TRUE(contains(traced.messages, picturetext::kGifPrematureEnd));
}

TEST(GifEarlyEnd, HugePictureWithoutDataEndsQuickly) {
  HandGif gif;
  gif.width = 65535;
  gif.height = 300;
  // Only the first of 65535 * 300 pixels has data; the rest are filled with index 0.
  gif.data = subBlocks(packCodes(2, {4, 1, 5}));
  const Decoded decoded = decodeBytes(build(gif));
  ASSERT_FALSE(decoded.result.failed);
  ASSERT_EQ(decoded.rows.size(), 300u);
  EXPECT_EQ(decoded.rows[0][0], 1);
  EXPECT_EQ(decoded.rows[0][1], 0);
  EXPECT_EQ(decoded.rows[299][65534], 0);
}

// ---- Blocks before the image and information lines

TEST(GifBlocks, ExtensionsAndBogusBytesAreSkippedWithInformationLines) {
  HandGif gif;
  gif.version = "88a";
  gif.aspect = 17;
  // The first payload contains zero bytes, so a skip that stopped at any zero instead of following
  // the block lengths would go astray. The 300 characters of the second need two blocks, of 255
  // and 45 bytes, and the "A" between the extensions belongs to no block.
  gif.beforeImage = std::string("!\xF9") + subBlocks(std::string("\x04\0\0\0\0", 5)) + "A" +
                    std::string("!\xFE") + subBlocks(std::string(300, 'c'));
  gif.width = 1;
  gif.height = 1;
  gif.data = subBlocks(packCodes(2, {4, 2, 5}));
  const Decoded traced = decodeBytes(build(gif), {}, 1);
  ASSERT_FALSE(traced.result.failed) << traced.result.error.text;
  EXPECT_EQ(indexesOf(traced), (std::vector<int>{2}));
  EXPECT_TRUE(contains(traced.messages, "Warning: unexpected GIF version number '88a'"));
  EXPECT_TRUE(contains(traced.messages, "Ignoring GIF extension block of type 0xf9"));
  EXPECT_TRUE(contains(traced.messages, "Ignoring GIF extension block of type 0xfe"));
  EXPECT_TRUE(contains(traced.messages, "Bogus input char 0x41, ignoring"));
  EXPECT_TRUE(contains(traced.messages, picturetext::kGifNonsquare));
  // At the viewer's level only the warning (non-square pixels) reaches the sink.
  const Decoded quiet = decodeBytes(build(gif));
  EXPECT_EQ(quiet.messages, std::vector<std::string>{picturetext::kGifNonsquare});
}

TEST(GifBlocks, AspectOf49CountsAsSquare) {
  HandGif gif;
  gif.aspect = 49;
  gif.width = 1;
  gif.height = 1;
  gif.data = subBlocks(packCodes(2, {4, 2, 5}));
  EXPECT_TRUE(decodeBytes(build(gif)).messages.empty());
}

// ---- Bad files

struct BadGifCase {
  const char* what;
  std::string bytes;
  std::string message;
};

// Twelve literal codes for the 4x3 pixels. The cuts in badGifCases rely on this layout, so a
// change to the HandGif defaults moves them.
HandGif validGif() {
  HandGif gif;
  gif.data = subBlocks(packCodes(2, {4, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 5}));
  return gif;
}

// The data stays packed for size 2, which does not matter for sizes outside 2 to 11: the reader
// refuses them before it reads any code.
std::string withCodeSize(int size) {
  HandGif gif = validGif();
  gif.minimumSize = size;
  return build(gif);
}

std::vector<BadGifCase> badGifCases() {
  const std::string good = build(validGif());
  HandGif trailer = validGif();
  trailer.beforeImage = ";";
  // The last case drops the trailer, the zero-length block and the last 2 of 7 data bytes, so the
  // length byte promises more than the file holds.
  return {
      {"not GIF", "GIX89a" + good.substr(6), picturetext::kNotGif},
      {"too short for a signature", "GI", picturetext::kNotGif},
      {"short screen descriptor", good.substr(0, 9), picturetext::kGifPrematureEnd},
      {"short colour table", good.substr(0, 20), picturetext::kGifPrematureEnd},
      {"trailer before the image", build(trailer), picturetext::kGifInconsistent},
      {"end of file before the image", good.substr(0, 37), picturetext::kGifPrematureEnd},
      {"short image descriptor", good.substr(0, 42), picturetext::kGifPrematureEnd},
      {"code size 1", withCodeSize(1), "Code 1 erroné."},
      {"code size 12", withCodeSize(12), "Code 12 erroné."},
      {"file ends inside the data", good.substr(0, good.size() - 4), picturetext::kGifPrematureEnd},
  };
}

TEST(GifBadFiles, EndWithTheirMessage) {
  for (const BadGifCase& bad : badGifCases()) {
    const Decoded decoded = decodeBytes(bad.bytes);
    // Expectations rather than assertions, so one failing case does not hide those after it; the
    // label tells which it was.
    EXPECT_TRUE(decoded.result.failed) << bad.what;
    EXPECT_STREQ(decoded.result.error.text, bad.message.c_str()) << bad.what;
    EXPECT_FALSE(decoded.ended) << bad.what;
  }
}

TEST(GifBadFiles, BadCodeSizeCarriesItsNumber) {
  const Decoded decoded = decodeBytes(withCodeSize(12));
  // The error keeps its format and numbers apart from the finished text, and both must be filled
  // in.
  EXPECT_EQ(decoded.result.error.format, picturetext::kGifBadCodeSize);
  EXPECT_EQ(decoded.result.error.numberCount, 1);
  EXPECT_EQ(decoded.result.error.numbers[0], 12);
}

}  // namespace

}  // namespace viewer
