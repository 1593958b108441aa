#pragma once
// A destination of bytes: an open file, a memory buffer, or a routine of the caller's, so that a
// format's core writes the same way to disk and to a test's buffer. Every multi-byte field goes
// through one of the put-endian helpers below.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace codecs {

struct ByteSink {
  std::FILE* file = nullptr;      // file sink: bytes go to this stream
  std::string* memory = nullptr;  // memory sink: bytes go into this buffer
  // Routine sink: every byte goes to write, which returns false when they did not all go.
  bool (*write)(void* context, const std::uint8_t* bytes, std::size_t count) = nullptr;
  void* context = nullptr;
  std::size_t cursor = 0;  // memory and routine sinks: where the next byte goes
  bool failed = false;     // a write did not complete; later writes are dropped
};

ByteSink fileSink(std::FILE* file);
ByteSink memorySink(std::string& memory);  // writes from the start of the buffer
ByteSink routineSink(bool (*write)(void* context, const std::uint8_t* bytes, std::size_t count),
                     void* context);

void putByte(ByteSink& sink, std::uint8_t byte);
void putBytes(ByteSink& sink, const std::uint8_t* bytes, std::size_t count);
void putZeros(ByteSink& sink, std::size_t count);
void putBigEndian16(ByteSink& sink, std::uint16_t value);
void putBigEndian32(ByteSink& sink, std::uint32_t value);
void putLittleEndian16(ByteSink& sink, std::uint16_t value);
void putLittleEndian32(ByteSink& sink, std::uint32_t value);

// Position of the next byte, and a move to an earlier position (to fill in a field whose
// value is known only at the end). A routine sink cannot move; a failed seek marks the sink
// failed.
long sinkPosition(const ByteSink& sink);
void seekSink(ByteSink& sink, long position);

// True when every byte written so far has reached its destination; for a file this pushes
// the stream's buffer and the system's cache to the disk.
bool finishSink(ByteSink& sink);

}  // namespace codecs
