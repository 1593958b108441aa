/*
 * Checks the sinks from both sides: the exact bytes each helper produces, and how a failure in a
 * file, a seek or a routine shows up in the failed flag and in finishSink. Most cases write into a
 * string through memorySink and compare it. The readers of byte_order.h serve to read values back.
 */
#include "codecs/byte_sink.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "codecs/byte_order.h"

namespace codecs {
namespace {

struct EndianCase {
  const char* name;
  std::function<void(ByteSink&)> put;
  std::string bytes;
};

TEST(ByteSinkTest, EachHelperWritesItsByteOrder) {
  // The multi-byte values contain no zero byte, because a string made from a plain literal would
  // stop at it. The 70 zeros exceed the 64-byte block of putZeros, so its loop runs twice.
  const std::vector<EndianCase> cases = {
      {"big 16", [](ByteSink& s) { putBigEndian16(s, 0x1234); }, "\x12\x34"},
      {"big 32", [](ByteSink& s) { putBigEndian32(s, 0x59A66A95); }, "\x59\xA6\x6A\x95"},
      {"little 16", [](ByteSink& s) { putLittleEndian16(s, 0x1234); }, "\x34\x12"},
      {"little 32", [](ByteSink& s) { putLittleEndian32(s, 0x0102F3F4); }, "\xF4\xF3\x02\x01"},
      {"zeros", [](ByteSink& s) { putZeros(s, 70); }, std::string(70, '\0')},
  };
  for (const EndianCase& c : cases) {
    std::string memory;
    ByteSink sink = memorySink(memory);
    c.put(sink);
    EXPECT_EQ(memory, c.bytes) << c.name;
    EXPECT_EQ(sinkPosition(sink), long(c.bytes.size())) << c.name;
  }
}

TEST(ByteSinkTest, ReadersUndoTheWriters) {
  std::string memory;
  ByteSink sink = memorySink(memory);
  putBigEndian16(sink, 0xBEEF);
  putBigEndian32(sink, 0xDEADBEEF);
  putLittleEndian16(sink, 0xCAFE);
  putLittleEndian32(sink, 0x8BADF00D);
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(memory.data());
  // The offsets follow the sizes written: 2, 4, 2 and 4 bytes start at 0, 2, 6 and 8.
  EXPECT_EQ(bigEndian16(bytes), 0xBEEF);
  EXPECT_EQ(bigEndian32(bytes + 2), 0xDEADBEEFu);
  EXPECT_EQ(littleEndian16(bytes + 6), 0xCAFE);
  EXPECT_EQ(littleEndian32(bytes + 8), 0x8BADF00Du);
}

TEST(ByteSinkTest, ASeekBackOverwritesInPlace) {
  std::string memory;
  ByteSink sink = memorySink(memory);
  putLittleEndian32(sink, 0);
  putBytes(sink, reinterpret_cast<const std::uint8_t*>("abcd"), 4);
  seekSink(sink, 0);
  putLittleEndian32(sink, 8);
  // The explicit length 8 keeps the zero bytes inside the literal.
  EXPECT_EQ(memory, std::string("\x08\0\0\0abcd", 8));
  // The buffer holds 8 bytes, so 8 would still be a valid position and 9 is the first that fails.
  seekSink(sink, 9);  // past the end
  EXPECT_TRUE(sink.failed);
}

TEST(ByteSinkTest, AFileThatCannotTakeTheBytesIsReportedAtTheFinish) {
  // On Linux this device opens normally but refuses written data for lack of space, so the error
  // appears only when the stream's buffer is flushed.
  std::FILE* full = std::fopen("/dev/full", "wb");
  ASSERT_NE(full, nullptr);
  ByteSink sink = fileSink(full);
  putZeros(sink, 100);  // held in the stream's buffer so far
  EXPECT_FALSE(finishSink(sink));
  std::fclose(full);
}

TEST(ByteSinkTest, AFileSinkFinishesWithEveryByteOnDisk) {
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  ByteSink sink = fileSink(file);
  putBigEndian32(sink, 0x01020304);
  EXPECT_TRUE(finishSink(sink));
  // A stream must be repositioned between writing and reading.
  std::rewind(file);
  unsigned char back[4] = {};
  ASSERT_EQ(std::fread(back, 1, 4, file), 4u);
  EXPECT_EQ(bigEndian32(back), 0x01020304u);
  std::fclose(file);
}

struct Collected {
  std::string bytes;
  std::size_t room = 1000;
};

// Takes a block whole or not at all, so a refused write leaves no partial bytes behind.
bool collect(void* context, const std::uint8_t* bytes, std::size_t count) {
  auto& collected = *static_cast<Collected*>(context);
  if (collected.bytes.size() + count > collected.room) return false;
  collected.bytes.append(reinterpret_cast<const char*>(bytes), count);
  return true;
}

TEST(ByteSinkTest, ARoutineSinkTakesTheBytesButCannotMove) {
  Collected collected;
  ByteSink sink = routineSink(collect, &collected);
  putLittleEndian16(sink, 0x4949);
  EXPECT_EQ(collected.bytes, "II");
  EXPECT_EQ(sinkPosition(sink), 2);
  seekSink(sink, 0);
  EXPECT_TRUE(sink.failed);
  EXPECT_FALSE(finishSink(sink));
}

TEST(ByteSinkTest, ARoutineThatRefusesFailsTheSinkForGood) {
  Collected collected;
  collected.room = 3;
  ByteSink sink = routineSink(collect, &collected);
  putBigEndian32(sink, 1);
  // One byte would fit in the room of 3, so the empty result shows that the sink no longer calls
  // the routine after the refused 4 bytes.
  putByte(sink, 7);
  EXPECT_TRUE(sink.failed);
  EXPECT_EQ(collected.bytes, "");
}

}  // namespace
}  // namespace codecs
