/*
 * Feeds GIF image data from memory to decodeGifImage and checks the rows, the result and the count
 * of bad codes. The data comes either from the renderer's own compressor, for round trips, or from
 * hand-packed lists of codes, for damage and edge cases a correct coder does not produce. A
 * collecting sink copies the rows and can ask the decoder to stop.
 */
#include "renderer/imagefiles/gif_decoder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "codecs/byte_sink.h"
#include "codecs/gif_codes_testing.h"
#include "renderer/imagefiles/gif_lzw.h"

namespace renderer {
using namespace codecs;

namespace {

using Indices = std::vector<std::uint8_t>;

// The sink's context. The default for wanted is far above any row count used here, so the sink
// normally takes everything.
struct CollectedRows {
  std::vector<Indices> rows;
  int wanted = 1 << 30;  // rows after which the sink says it has enough
};

bool collectRow(void* context, const std::uint8_t* indices, int length) {
  auto& collected = *static_cast<CollectedRows*>(context);
  // The indices are copied because the decoder fills the same row buffer again for the next row.
  collected.rows.emplace_back(indices, indices + length);
  // Turns false on the wanted-th row itself: with wanted = 3 the third row is kept and is the
  // last.
  return static_cast<int>(collected.rows.size()) < collected.wanted;
}

struct Decoded {
  int result;
  int badCodes;
  std::vector<Indices> rows;
};

Decoded decode(const std::string& data, int rowLength, int wanted = 1 << 30) {
  // Only points at the text, so data has to stay alive until the decoding is over.
  codecs::MemoryBytes memory{reinterpret_cast<const std::uint8_t*>(data.data()), data.size()};
  codecs::ByteStream source;
  codecs::openByteStream(source, codecs::memoryByteSource(memory), 0);
  CollectedRows collected;
  collected.wanted = wanted;
  int badCodes = 0;
  const int result = decodeGifImage(source, rowLength, GifRowSink{collectRow, &collected}, badCodes);
  return {result, badCodes, std::move(collected.rows)};
}

// The code size byte, then the codes packed in sub-blocks.
std::string packCodes(int codeSize, const codecs::GifCodes& codes, bool terminate = true) {
  // Each pair is a code and its width in bits. The widths must grow as the decoder's do: with code
  // size 2 they start at 3 and become 4 once entries 6 and 7 exist.
  return std::string(1, static_cast<char>(codeSize)) + codecs::packGifCodes(codes, terminate);
}

// The height is not kept here; codedPicture is given it and the indices must cover width times
// height.
struct IndexPicture {
  int width;
  Indices indices;
};

int pictureIndex(void* context, int x, int y) {
  const auto& picture = *static_cast<IndexPicture*>(context);
  return picture.indices[static_cast<std::size_t>(y) * picture.width + x];
}

std::string codedPicture(IndexPicture& picture, int height) {
  std::string coded;
  codecs::ByteSink sink = codecs::memorySink(coded);
  // The first codes are 9 bits wide, one more than the code size of 8 written below.
  gifLzwCompress(9, sink, PixelSource{pictureIndex, &picture, picture.width, height});
  // The compressor's output is framed here with the code size byte and the block terminator. The
  // terminator is added as a character, since a "\0" string would append nothing.
  return "\x08" + coded + '\0';
}

TEST(GifDecoder, DecodesWhatTheCoderWroteRowByRow) {
  // The fixed seed gives the same pictures on every run.
  std::mt19937 generator(11);
  for (const auto& [width, height] : {std::pair{1, 1}, std::pair{7, 5}, std::pair{257, 99}, std::pair{640, 480}}) {
    IndexPicture picture{width, {}};
    // Every third index comes from the whole byte range and the others from 0 to 2, so that short
    // repeats and new strings are mixed.
    for (int k = 0; k < width * height; ++k)
      picture.indices.push_back(static_cast<std::uint8_t>(generator() % (k % 3 == 0 ? 256 : 3)));
    const Decoded decoded = decode(codedPicture(picture, height), width);
    EXPECT_EQ(decoded.result, 0);
    EXPECT_EQ(decoded.badCodes, 0);
    ASSERT_EQ(decoded.rows.size(), static_cast<std::size_t>(height)) << width;
    for (int y = 0; y < height; ++y)
      EXPECT_EQ(decoded.rows[y], Indices(picture.indices.begin() + y * width,
                                         picture.indices.begin() + (y + 1) * width));
  }
}

TEST(GifDecoder, AFlatPictureOfManyTableResetsComesBackWhole) {
  // In a flat picture each string is the previous one plus a pixel, so the code not yet defined
  // occurs often and strings run across row ends.
  IndexPicture picture{1000, Indices(1000 * 700, 9)};
  const Decoded decoded = decode(codedPicture(picture, 700), 1000);
  EXPECT_EQ(decoded.badCodes, 0);
  ASSERT_EQ(decoded.rows.size(), 700u);
  EXPECT_EQ(decoded.rows.back(), Indices(1000, 9));
}

TEST(GifDecoder, CodeSizesOutsideTwoToNineAreRefused) {
  for (int size : {0, 1, 10, 12, 255}) {
    // The size byte alone decides the refusal; what follows it is never decoded.
    const Decoded decoded = decode(std::string(1, static_cast<char>(size)) + "\x01\x00\x00", 4);
    EXPECT_EQ(decoded.result, kGifBadCodeSize) << size;
    EXPECT_TRUE(decoded.rows.empty());
  }
  // With no data at all there is no valid size byte either, and the result is the same state.
  EXPECT_EQ(decode("", 4).result, kGifBadCodeSize);
}

TEST(GifDecoder, TheCodeNotYetDefinedRepeatsThePreviousString) {
  // Code size 2: clear 4, end 5. "1, 6" stands for 1 then 1 1.
  const Decoded decoded = decode(packCodes(2, {{4, 3}, {1, 3}, {6, 3}, {5, 3}}), 3);
  // When 6 arrives it is exactly the next free code, which is legal and not counted. Code 1 gives
  // one pixel and code 6 two, which fills the row of 3.
  EXPECT_EQ(decoded.badCodes, 0);
  ASSERT_EQ(decoded.rows.size(), 1u);
  EXPECT_EQ(decoded.rows[0], (Indices{1, 1, 1}));
}

TEST(GifDecoder, ACodeBeyondTheNextFreeOneIsCountedAndDecodingGoesOn) {
  // The next free code is 6 when 7 arrives, so 7 is one too far. The pixels are 2, then 2 2 for
  // the bad code, then 3. The end code is 4 bits wide because entries 6 and 7 have been added by
  // then.
  const Decoded decoded = decode(packCodes(2, {{4, 3}, {2, 3}, {7, 3}, {3, 3}, {5, 4}}), 4);
  EXPECT_EQ(decoded.result, 0);
  EXPECT_EQ(decoded.badCodes, 1);
  ASSERT_EQ(decoded.rows.size(), 1u);
  EXPECT_EQ(decoded.rows[0], (Indices{2, 2, 2, 3}));  // the bad code gave the previous string again
}

TEST(GifDecoder, AfterAClearAnUndefinedFirstCodeBecomesZero) {
  const Decoded decoded = decode(packCodes(2, {{4, 3}, {4, 3}, {7, 3}, {3, 3}, {5, 3}}), 2);
  // A wrong first code is let through by the decoder's event handler without being counted, unlike
  // a code beyond the free one later on.
  EXPECT_EQ(decoded.badCodes, 0);
  ASSERT_EQ(decoded.rows.size(), 1u);
  EXPECT_EQ(decoded.rows[0], (Indices{0, 3}));
}

TEST(GifDecoder, DataEndingEarlyHandsOverThePartialRow) {
  // No end code, and the sub-blocks stop: the decoding ends without an error state. The
  // codes fill 16 bits exactly (the fifth is 4 bits wide), so no padding is read as a code.
  const Decoded decoded = decode(packCodes(2, {{4, 3}, {1, 3}, {2, 3}, {3, 3}, {1, 4}}, false), 3);
  EXPECT_EQ(decoded.result, 0);
  // Four pixels in rows of 3 leave one over, which is handed on as a short row.
  ASSERT_EQ(decoded.rows.size(), 2u);
  EXPECT_EQ(decoded.rows[0], (Indices{1, 2, 3}));
  EXPECT_EQ(decoded.rows[1], (Indices{1}));
}

TEST(GifDecoder, ABlockTerminatorEndsTheData) {
  // There is no end code here, so only the terminator can stop the decoding.
  std::string data = packCodes(2, {{4, 3}, {1, 3}, {1, 3}, {1, 3}, {1, 4}});
  data += "\x01\x0b";  // bytes after the terminator are not data
  const Decoded decoded = decode(data, 8);
  ASSERT_EQ(decoded.rows.size(), 1u);
  EXPECT_EQ(decoded.rows[0], (Indices{1, 1, 1, 1}));
}

TEST(GifDecoder, APrefixChainThatLoopsEndsTheDecodingAsABadCode) {
  // A code beyond the free one becomes the previous code, so the entry added next names
  // itself as its prefix (entry 7 = 7 + "1"); decoding 7 would then never reach a root.
  const Decoded decoded = decode(packCodes(2, {{4, 3}, {0, 3}, {7, 3}, {1, 3}, {7, 4}, {5, 4}}), 64);
  EXPECT_EQ(decoded.result, 0);
  // The first 7 is counted as a code beyond the free one, and the second as a chain that never
  // ends, which also stops the decoding.
  EXPECT_GE(decoded.badCodes, 2);
}

TEST(GifDecoder, DecodingStopsOnceTheSinkHasItsRows) {
  IndexPicture picture{10, Indices(10 * 50, 4)};
  const Decoded decoded = decode(codedPicture(picture, 50), 10, 3);
  // A sink that has enough is not an error, so the result is 0 although 47 rows were left
  // undecoded.
  EXPECT_EQ(decoded.result, 0);
  EXPECT_EQ(decoded.rows.size(), 3u);
}

TEST(GifDecoder, RowsAreCutAtTheRowLengthWhateverTheStrings) {
  IndexPicture picture{12, {}};
  for (int k = 0; k < 12 * 4; ++k) picture.indices.push_back(static_cast<std::uint8_t>(k % 4));
  const Decoded decoded = decode(codedPicture(picture, 4), 5);  // 48 pixels in rows of 5
  // The picture's own width of 12 plays no part in the decoding: 48 pixels make nine rows of 5 and
  // one of 3.
  ASSERT_EQ(decoded.rows.size(), 10u);
  for (std::size_t y = 0; y < 9; ++y) EXPECT_EQ(decoded.rows[y].size(), 5u);
  EXPECT_EQ(decoded.rows[9], (Indices{1, 2, 3}));  // pixels 45 to 47
}

}  // namespace

}  // namespace renderer
