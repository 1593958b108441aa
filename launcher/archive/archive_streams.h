#pragma once
// What the unpacking methods read from and write to: a source of packed bytes (one entry's
// data, nothing beyond it) and a target that checks, counts and forwards the unpacked bytes.
#include <cstddef>
#include <cstdint>

#include "codecs/byte_sink.h"
#include "codecs/byte_source.h"

namespace launcher {
using namespace codecs;

enum class UnpackStatus {
  Ok,
  ReadFailed,
  WriteFailed,
  NoMemory,
  StackOverflow,  // a string of the dictionary longer than any real one: damaged data
  BadCodeTable,
  TooLong,        // more bytes than the entry's unpacked size
};

struct UnpackTarget {
  codecs::ByteSink sink;
  std::uint32_t limit = 0;    // the entry's unpacked size
  std::uint32_t written = 0;
  std::uint16_t crc = 0;      // of the bytes written so far
};

// Sends bytes to the target: TooLong (nothing written) past the limit, WriteFailed on a short
// write, else Ok with the count and the check value brought up to date.
UnpackStatus emitUnpacked(UnpackTarget& target, const unsigned char* bytes, std::size_t count);

}  // namespace launcher
