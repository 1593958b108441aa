/*
 * Tests the byte stream over sources that give a few bytes at a time, fail, sit in memory or read
 * a file. trickle and failing are the callbacks behind two of them, and TrickleSource keeps the
 * read position between calls. Each test opens a fresh stream over its source, then checks the
 * bytes that come and what is returned at the end.
 */
#include "codecs/byte_source.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace codecs {
namespace {

// A source that hands out its bytes a few at a time, as a slow file would.
struct TrickleSource {
  std::string bytes;
  std::size_t position = 0;
  std::size_t step = 3;
};

// Returns 0 once the bytes run out, which the stream takes as the end. Ten bytes asked for eight
// at a time come as 3, 3, 3 and 1.
long trickle(void* context, std::uint8_t* buffer, std::size_t capacity) {
  auto& source = *static_cast<TrickleSource*>(context);
  const std::size_t count = std::min({source.bytes.size() - source.position, capacity, source.step});
  std::memcpy(buffer, source.bytes.data() + source.position, count);
  source.position += count;
  return static_cast<long>(count);
}

long failing(void*, std::uint8_t*, std::size_t) { return -1; }

std::string text(const std::uint8_t* bytes, int count) {
  return std::string(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(count));
}

TEST(ByteStream, PutBackOneByteThenReadOnAcrossRefills) {
  TrickleSource source{"abcdefghij"};
  ByteStream stream;
  openByteStream(stream, ByteSource{trickle, &source}, 0);
  EXPECT_EQ(streamGetByte(stream), 'a');
  EXPECT_TRUE(streamPutBack(stream, 'a'));
  EXPECT_FALSE(streamPutBack(stream, 'z'));  // one byte waits already
  std::uint8_t out[8];
  ASSERT_EQ(streamRead(stream, out, 8), 8);
  EXPECT_EQ(text(out, 8), "abcdefgh");
  EXPECT_EQ(streamRead(stream, out, 8), 2);
  EXPECT_EQ(streamGetByte(stream), -1);
  EXPECT_EQ(streamGetByte(stream), -1);
}

TEST(ByteStream, APeekGathersBytesFromSeveralReadsAndTakesNone) {
  TrickleSource source{"0123456789abcdef"};
  ByteStream stream;
  openByteStream(stream, ByteSource{trickle, &source}, 0);
  EXPECT_EQ(streamGetByte(stream), '0');
  EXPECT_EQ(streamGetByte(stream), '1');
  // The byte put back comes first in the peek, so the ten bytes are this one and nine from the
  // source.
  EXPECT_TRUE(streamPutBack(stream, '1'));
  std::uint8_t peeked[12];
  ASSERT_EQ(streamPeek(stream, peeked, 10), 10);
  EXPECT_EQ(text(peeked, 10), "123456789a");
  std::uint8_t read[20];
  // Sixteen bytes less the '0' already taken leave 15, so the peek used up none.
  ASSERT_EQ(streamRead(stream, read, 20), 15);
  EXPECT_EQ(text(read, 15), "123456789abcdef");
  EXPECT_EQ(streamPeek(stream, peeked, 4), 0);
}

TEST(ByteStream, APeekPastTheEndGivesWhatThereIs) {
  const std::uint8_t bytes[] = {1, 2, 3};
  MemoryBytes memory{bytes, sizeof bytes};
  ByteStream stream;
  openByteStream(stream, memoryByteSource(memory), 0);
  std::uint8_t peeked[8] = {};
  EXPECT_EQ(streamPeek(stream, peeked, 8), 3);
  EXPECT_EQ(peeked[2], 3);
  EXPECT_EQ(streamGetByte(stream), 1);
}

TEST(ByteStream, AReadErrorCountsAsTheEnd) {
  ByteStream stream;
  openByteStream(stream, ByteSource{failing, nullptr}, 0);
  EXPECT_EQ(streamGetByte(stream), -1);
  std::uint8_t out[4];
  // At the end a block read gives 0, where a single byte gives -1.
  EXPECT_EQ(streamRead(stream, out, 4), 0);
}

TEST(ByteStream, AFileSourceReadsTheFile) {
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  std::fputs("GIF87a", file);
  // Switches the file from writing to reading and goes back to the first byte.
  std::rewind(file);
  ByteStream stream;
  openByteStream(stream, fileByteSource(file), 4096);
  std::uint8_t out[8];
  EXPECT_EQ(streamRead(stream, out, 8), 6);
  EXPECT_EQ(text(out, 6), "GIF87a");
  std::fclose(file);
}

}  // namespace
}  // namespace codecs
