/*
 * Tests the LZW decoder on small streams built by packGifCodes from codes and widths. decode runs
 * one stream with a chosen set of rules and gathers the pixels and the events that record is told
 * of, so each test can compare both lists. The stopping event and the pixel limit bound every such
 * run, as a decoder past the end code would give zeros without end. The long table test drives the
 * decoder itself to look at its final state, and the last test skips sub-blocks without decoding.
 */
#include "codecs/gif_lzw_decoder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "codecs/gif_codes_testing.h"

namespace codecs {
namespace {

struct Decoding {
  std::vector<int> pixels;
  std::vector<GifLzwEvent> events;
  // A broken chain ends the decoding whatever the answer, so this default lets every other event
  // go on.
  GifLzwEvent stopAt = GifLzwEvent::brokenChain;  // the event answered with false
};

bool record(void* context, GifLzwEvent event) {
  auto& decoding = *static_cast<Decoding*>(context);
  // Noted before the answer, so the event that stops the decoding is the last in the list.
  decoding.events.push_back(event);
  return event != decoding.stopAt;
}

// Pulls at most limit pixels from data coded with 2-bit roots (clear 4, end 5).
Decoding decode(const std::string& data, GifLzwRules rules, GifLzwEvent stopAt, int limit = 64) {
  MemoryBytes memory{reinterpret_cast<const std::uint8_t*>(data.data()), data.size()};
  ByteStream stream;
  openByteStream(stream, memoryByteSource(memory), 0);
  Decoding decoding;
  decoding.stopAt = stopAt;
  // The decoder holds over 16,000 bytes of tables, so it is kept on the heap.
  auto decoder = std::make_unique<GifLzwDecoder>();
  startGifLzw(*decoder, stream, 2, rules, record, &decoding);
  for (int k = 0; k < limit; ++k) {
    const int pixel = nextGifPixel(*decoder);
    if (pixel < 0) break;
    decoding.pixels.push_back(pixel);
  }
  return decoding;
}

constexpr GifLzwRules kViewer{false, false};
constexpr GifLzwRules kTexture{true, true};

TEST(GifLzwDecoder, DecodesStringsAndTheCodeNotYetInTheTable) {
  // 1, 2, then 6 (= 1 2), then 8 (the next free code: 2 1 2... as 6 + its first byte), end.
  const std::string data = packGifCodes({{4, 3}, {1, 3}, {2, 3}, {6, 3}, {8, 4}, {5, 4}});
  // The strings give 1 + 1 + 2 + 3 = 7 pixels, so the limit stops the run before the end code is
  // read and no event is told.
  const Decoding decoding = decode(data, kViewer, GifLzwEvent::brokenChain, 7);
  EXPECT_EQ(decoding.pixels, (std::vector<int>{1, 2, 1, 2, 1, 2, 1}));
  EXPECT_TRUE(decoding.events.empty());
}

TEST(GifLzwDecoder, TheEndCodeEndsOrGivesZerosAsTheCallerSays) {
  const std::string data = packGifCodes({{4, 3}, {3, 3}, {5, 3}});
  const Decoding ends = decode(data, kTexture, GifLzwEvent::endCode);
  EXPECT_EQ(ends.pixels, (std::vector<int>{3}));
  // The limit of 4 is what stops this run: after the 3 the decoder would give zeros for as long as
  // it is asked. The end code is told once, not for each zero.
  const Decoding zeros = decode(data, kViewer, GifLzwEvent::brokenChain, 4);
  EXPECT_EQ(zeros.pixels, (std::vector<int>{3, 0, 0, 0}));
  EXPECT_EQ(zeros.events, (std::vector<GifLzwEvent>{GifLzwEvent::endCode}));
}

// The rules differ only on damaged data: one stream, two readings.
TEST(GifLzwDecoder, EachRuleReadsDamageItsOwnWay) {
  struct Case {
    const char* name;
    GifCodes codes;
    GifLzwRules rules;
    std::vector<int> pixels;
    std::vector<GifLzwEvent> events;
  };
  // For code 7 with 6 next free, the viewer takes root 0 and gives one pixel. The texture rules
  // repeat the previous string 1 and its first byte, giving two.
  const std::vector<Case> cases = {
      {"end code after a clear, viewer", {{4, 3}, {5, 3}, {2, 3}, {5, 4}}, kViewer, {0, 2},
       {GifLzwEvent::wrongFirstCode, GifLzwEvent::endCode}},
      {"end code after a clear, texture", {{4, 3}, {5, 3}, {2, 3}}, kTexture, {},
       {GifLzwEvent::endCode}},
      // After 1 the next free code is 6; code 7 is beyond it.
      {"code beyond free, viewer", {{4, 3}, {1, 3}, {7, 3}, {5, 3}}, kViewer, {1, 0},
       {GifLzwEvent::codeBeyondFree, GifLzwEvent::endCode}},
      {"code beyond free, texture", {{4, 3}, {1, 3}, {7, 3}, {5, 3}}, kTexture, {1, 1, 1},
       {GifLzwEvent::codeBeyondFree, GifLzwEvent::endCode}},
  };
  for (const Case& c : cases) {
    // One pixel more than expected is allowed, so that a surplus pixel shows up in the comparison.
    const Decoding decoding = decode(packGifCodes(c.codes, true), c.rules, GifLzwEvent::endCode,
                                     static_cast<int>(c.pixels.size()) + 1);
    EXPECT_EQ(decoding.pixels, c.pixels) << c.name;
    EXPECT_EQ(decoding.events, c.events) << c.name;
  }
}

TEST(GifLzwDecoder, DataThatEndsWithoutTheEndCodeIsTold) {
  // Two codes fill 6 bits of a byte, and the 2 bits left are too few for a third. The end of the
  // blocks is told, then the end code that stands in for the missing one.
  const Decoding decoding = decode(packGifCodes({{4, 3}, {2, 3}}), kViewer, GifLzwEvent::brokenChain, 3);
  EXPECT_EQ(decoding.pixels, (std::vector<int>{2, 0, 0}));
  EXPECT_EQ(decoding.events,
            (std::vector<GifLzwEvent>{GifLzwEvent::blocksEnded, GifLzwEvent::endCode}));
}

TEST(GifLzwDecoder, AFileCutInsideABlockIsToldWhenTheBlockIsMet) {
  // Blocks of one byte; the second announces two and brings one: the code 2 starts in the
  // first block and ends in the cut one.
  std::string data = packGifCodes({{4, 3}, {1, 3}, {2, 3}, {3, 3}}, false, 1);
  // The byte at index 2 is the second block's length, after the first length and its single data
  // byte.
  data[2] = 2;
  // Going on decodes every bit that came (the filler bits give a last 0); stopping ends at once.
  const Decoding onward = decode(data, kTexture, GifLzwEvent::endCode);
  // Four codes take 12 of the 16 bits. The width is 4 after the code 3, so the four filler bits
  // make one more code, 0.
  EXPECT_EQ(onward.pixels, (std::vector<int>{1, 2, 3, 0}));
  EXPECT_EQ(onward.events, (std::vector<GifLzwEvent>{GifLzwEvent::fileEnded}));
  const Decoding stopped = decode(data, kViewer, GifLzwEvent::fileEnded);
  EXPECT_EQ(stopped.pixels, (std::vector<int>{1}));
}

TEST(GifLzwDecoder, CodesGrowToTwelveBitsAndTheTableStopsAt4096) {
  // A long run of one colour: each new code extends the previous string by one byte.
  GifCodes codes = {{4, 3}, {0, 3}};
  int width = 3;
  int nextFree = 6;
  long pixels = 1;
  for (int code = 6; code < 4200; ++code) {
    // Each code sent is the one next free, until the table is full; from then on 4095 is repeated.
    const int sent = code < 4096 ? code : 4095;
    codes.push_back({sent, width});
    // Code 6 stands for two pixels, 7 for three and so on, hence the code less 4.
    pixels += sent - 4;
    if (nextFree < 4096) ++nextFree;
    // Follows the decoder's own growth of the width; a step too early or too late would misread
    // all later codes.
    if (nextFree >= (1 << width) && width < 12) ++width;
  }
  codes.push_back({5, width});
  const std::string data = packGifCodes(codes);
  MemoryBytes memory{reinterpret_cast<const std::uint8_t*>(data.data()), data.size()};
  ByteStream stream;
  openByteStream(stream, memoryByteSource(memory), 0);
  Decoding decoding;
  decoding.stopAt = GifLzwEvent::endCode;
  auto decoder = std::make_unique<GifLzwDecoder>();
  startGifLzw(*decoder, stream, 2, kTexture, record, &decoding);
  long count = 0;
  while (nextGifPixel(*decoder) == 0) ++count;
  EXPECT_EQ(count, pixels);
  EXPECT_EQ(decoder->width, 12);
  EXPECT_EQ(decoder->nextFree, 4096);
  EXPECT_EQ(decoding.events, (std::vector<GifLzwEvent>{GifLzwEvent::endCode}));
}

TEST(GifDataBlocks, SkippingStopsAfterTheZeroBlockOrFailsAtTheEnd) {
  // The literals are split because letters such as a and b would be read as further hex digits of
  // the escape.
  const std::string whole = std::string("\x02" "ab" "\x01" "c", 5) + '\0' + "Z";
  MemoryBytes memory{reinterpret_cast<const std::uint8_t*>(whole.data()), whole.size()};
  ByteStream stream;
  openByteStream(stream, memoryByteSource(memory), 0);
  GifDataBlocks blocks;
  blocks.stream = &stream;
  EXPECT_TRUE(skipGifDataBlocks(blocks));
  // The next byte is the one right after the zero block, so skipping took nothing beyond it.
  EXPECT_EQ(streamGetByte(stream), 'Z');

  const std::string cut("\x03" "ab", 3);
  MemoryBytes cutMemory{reinterpret_cast<const std::uint8_t*>(cut.data()), cut.size()};
  openByteStream(stream, memoryByteSource(cutMemory), 0);
  GifDataBlocks cutBlocks;
  cutBlocks.stream = &stream;
  // The block announces three bytes and two come, so no zero-length block is reached.
  EXPECT_FALSE(skipGifDataBlocks(cutBlocks));
  EXPECT_TRUE(cutBlocks.fileEnded);
}

}  // namespace
}  // namespace codecs
