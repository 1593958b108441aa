// The unpacking methods against sources and sinks that fail.
#include "launcher/archive/archive_methods.h"

#include <gtest/gtest.h>

#include "launcher/archive/archive_testing.h"

namespace launcher {

namespace {

struct MemorySource {
  const std::vector<unsigned char>* bytes;
  std::size_t position = 0;
  bool failAfterFirst = false;  // a read error on the second read
  bool failAtOnce = false;
  int reads = 0;
};

long readMemory(void* context, unsigned char* buffer, std::size_t count) {
  MemorySource& source = *static_cast<MemorySource*>(context);
  ++source.reads;
  // reads already counts this call, so failAfterFirst lets one piece of up to 16 bytes through and
  // fails from the second call on.
  if (source.failAtOnce || (source.failAfterFirst && source.reads > 1)) return -1;
  // Small pieces, so that a failure can come after the first.
  count = std::min({count, source.bytes->size() - source.position, std::size_t{16}});
  std::copy_n(source.bytes->begin() + static_cast<long>(source.position), count, buffer);
  source.position += count;
  return static_cast<long>(count);
}

bool refuseWrite(void*, const unsigned char*, std::size_t) { return false; }
bool acceptWrite(void*, const unsigned char*, std::size_t) { return true; }

struct MethodCase {
  const char* title;
  UnpackMethod method;
  std::vector<unsigned char> (*pack)(const std::vector<unsigned char>&);
};

std::vector<unsigned char> storedPack(const std::vector<unsigned char>& contents) { return contents; }

// The LZW test below takes its method as kMethods[1], so the order matters.
const MethodCase kMethods[] = {{"stored", unpackStored, storedPack},
                               {"lzw", unpackLzw, packLzw},
                               {"lzh", unpackLzh, packLzh}};

// limit is the size announced for the output. The source keeps its position and read count, so
// each run needs a new one.
UnpackStatus run(const MethodCase& method, MemorySource& source, codecs::ByteSink sink, std::uint32_t limit) {
  const codecs::ByteSource input{readMemory, &source};
  UnpackTarget target{sink, limit, 0, 0};
  return method.method(input, static_cast<std::uint32_t>(source.bytes->size()), target);
}

// 20000 bytes are more than the LZW output buffer or the LZH window holds, so both methods flush,
// and are refused, in mid-stream.
TEST(ArchiveMethods, AShortWriteIsAWriteFailure) {
  const std::vector<unsigned char> contents = archivetest::noise(20000, 3);
  for (const MethodCase& method : kMethods) {
    const std::vector<unsigned char> packed = method.pack(contents);
    MemorySource source{&packed};
    EXPECT_EQ(run(method, source, codecs::routineSink(refuseWrite, nullptr), 20000), UnpackStatus::WriteFailed) << method.title;
  }
}

// The packed noise is longer than one 16-byte piece, so a second read is certain. LZH decodes on
// with zeros after the error and must still report ReadFailed.
TEST(ArchiveMethods, AReadErrorIsAReadFailure) {
  const std::vector<unsigned char> contents = archivetest::noise(20000, 4);
  for (const MethodCase& method : kMethods) {
    const std::vector<unsigned char> packed = method.pack(contents);
    MemorySource source{&packed};
    source.failAfterFirst = true;
    EXPECT_EQ(run(method, source, codecs::routineSink(acceptWrite, nullptr), 20000), UnpackStatus::ReadFailed) << method.title;
  }
}

// fetchByte in the LZW unpacker turns a negative first read into NoMemory; from the second read on
// it gives ReadFailed, as the test above expects.
TEST(ArchiveMethods, ALzwReadErrorOnTheFirstBufferCountsAsNoMemory) {
  const std::vector<unsigned char> packed = packLzw(archivetest::bytesOf("abc"));
  MemorySource source{&packed};
  source.failAtOnce = true;
  EXPECT_EQ(run(kMethods[1], source, codecs::routineSink(acceptWrite, nullptr), 3), UnpackStatus::NoMemory);
}

TEST(ArchiveMethods, AWholeStreamFitsItsAnnouncedSizeExactly) {
  const std::vector<unsigned char> contents = archivetest::noise(5000, 5);
  for (const MethodCase& method : kMethods) {
    const std::vector<unsigned char> packed = method.pack(contents);
    MemorySource whole{&packed};
    EXPECT_EQ(run(method, whole, codecs::routineSink(acceptWrite, nullptr), 5000), UnpackStatus::Ok) << method.title;
    // The first run used up its source, so this one starts from a new one; with a limit one byte
    // short, 4999 for 5000, the result must be TooLong.
    MemorySource cut{&packed};
    EXPECT_EQ(run(method, cut, codecs::routineSink(acceptWrite, nullptr), 4999), UnpackStatus::TooLong) << method.title;
  }
}

}  // namespace

}  // namespace launcher
