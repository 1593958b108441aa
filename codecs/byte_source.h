#pragma once
// Where bytes come from: a routine that fills a buffer (a file, bytes in memory, one entry of
// an archive), and the buffered stream the picture readers take their bytes from, which can
// give back one byte and look ahead at the first few.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace codecs {

struct ByteSource {
  // Fills up to capacity bytes; returns how many were read (0 at the end), -1 on a read error.
  long (*read)(void* context, std::uint8_t* buffer, std::size_t capacity) = nullptr;
  void* context = nullptr;
};

ByteSource fileByteSource(std::FILE* file);  // the caller keeps the file open and closes it

// Bytes already in memory (tests, fuzz drivers); the caller keeps both alive.
struct MemoryBytes {
  const std::uint8_t* data = nullptr;
  std::size_t size = 0;
  std::size_t position = 0;
};
ByteSource memoryByteSource(MemoryBytes& bytes);

// A buffered stream with room to put one byte back. A read error counts as the end.
struct ByteStream {
  ByteSource source;
  std::vector<std::uint8_t> buffer;
  int position = 0;  // next byte in buffer
  int filled = 0;    // bytes of buffer that hold data
  int putBack = -1;  // a byte given back, read before the buffer; -1 = none
  bool ended = false;
};

// bufferBytes: the size of the buffer; values below 512 get 512.
void openByteStream(ByteStream& stream, ByteSource source, int bufferBytes);
int streamGetByte(ByteStream& stream);  // 0..255, or -1 at the end
// Gives one byte back; false when a byte is already waiting.
bool streamPutBack(ByteStream& stream, int byte);
int streamRead(ByteStream& stream, std::uint8_t* out, int count);  // bytes read, < count at end
// Copies up to count (at most 64) of the next bytes without taking them; how many there are.
int streamPeek(ByteStream& stream, std::uint8_t* out, int count);

}  // namespace codecs
