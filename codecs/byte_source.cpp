/*
 * Feeds a buffered stream from a read routine, with ready-made routines for files and for memory.
 * Bytes leave in a fixed order: the byte put back first, then the unread part of the buffer from
 * position to filled, then a refill from the source. The stream reads ahead, so the source's own
 * position is usually beyond what the caller has taken.
 */
#include "codecs/byte_source.h"

#include <algorithm>
#include <cstring>

namespace codecs {

namespace {

constexpr int kSmallestBuffer = 512;
constexpr int kLargestPeek = 64;

long readFromFile(void* context, std::uint8_t* buffer, std::size_t capacity) {
  auto* file = static_cast<std::FILE*>(context);
  const std::size_t got = std::fread(buffer, 1, capacity, file);
  // An error after some bytes still returns those bytes; -1 is reported only when a read yields
  // nothing.
  if (got == 0 && std::ferror(file)) return -1;
  return static_cast<long>(got);
}

long readFromMemory(void* context, std::uint8_t* buffer, std::size_t capacity) {
  auto& bytes = *static_cast<MemoryBytes*>(context);
  // The min keeps the unsigned subtraction from wrapping when position lies beyond size.
  const std::size_t left = bytes.size - std::min(bytes.position, bytes.size);
  const std::size_t count = std::min(left, capacity);
  if (count > 0) std::memcpy(buffer, bytes.data + bytes.position, count);
  bytes.position += count;
  return static_cast<long>(count);
}

// Reads into the buffer after its filled part; false at the end of the source.
bool readMore(ByteStream& stream) {
  if (stream.ended || stream.source.read == nullptr) return false;
  const int room = static_cast<int>(stream.buffer.size()) - stream.filled;
  if (room <= 0) return false;
  const long got = stream.source.read(stream.source.context, stream.buffer.data() + stream.filled,
                                      static_cast<std::size_t>(room));
  // A result of -1 is clamped to 0, which makes an error look like the end of the source.
  const int taken = static_cast<int>(std::clamp(got, 0L, static_cast<long>(room)));
  // Once set, ended stops further calls to the source until the stream is opened again.
  if (taken == 0) stream.ended = true;
  stream.filled += taken;
  return taken > 0;
}

// Discards the buffer's content, so callers use it only when position has reached filled.
bool refill(ByteStream& stream) {
  stream.position = 0;
  stream.filled = 0;
  return readMore(stream);
}

}  // namespace

ByteSource fileByteSource(std::FILE* file) { return ByteSource{readFromFile, file}; }

ByteSource memoryByteSource(MemoryBytes& bytes) { return ByteSource{readFromMemory, &bytes}; }

void openByteStream(ByteStream& stream, ByteSource source, int bufferBytes) {
  stream = ByteStream{};
  stream.source = source;
  // The minimum of 512 also guarantees that the longest peek, 64 bytes, fits in the buffer.
  stream.buffer.assign(static_cast<std::size_t>(std::max(bufferBytes, kSmallestBuffer)), 0);
}

int streamGetByte(ByteStream& stream) {
  if (stream.putBack >= 0) {
    const int byte = stream.putBack;
    stream.putBack = -1;
    return byte;
  }
  if (stream.position >= stream.filled && !refill(stream)) return -1;
  return stream.buffer[static_cast<std::size_t>(stream.position++)];
}

bool streamPutBack(ByteStream& stream, int byte) {
  // There is a single slot, and -1 marks it empty, so the end marker from streamGetByte cannot be
  // put back.
  if (stream.putBack >= 0 || byte < 0 || byte > 255) return false;
  stream.putBack = byte;
  return true;
}

int streamRead(ByteStream& stream, std::uint8_t* out, int count) {
  int done = 0;
  if (count > 0 && stream.putBack >= 0) {
    out[done++] = static_cast<std::uint8_t>(stream.putBack);
    stream.putBack = -1;
  }
  // A request larger than the buffer takes several rounds: 1000 bytes through a full 512-byte
  // buffer come as 512 and 488.
  while (done < count) {
    if (stream.position >= stream.filled && !refill(stream)) break;
    const int chunk = std::min(count - done, stream.filled - stream.position);
    std::memcpy(out + done, stream.buffer.data() + stream.position,
                static_cast<std::size_t>(chunk));
    stream.position += chunk;
    done += chunk;
  }
  return done;
}

int streamPeek(ByteStream& stream, std::uint8_t* out, int count) {
  count = std::clamp(count, 0, kLargestPeek);
  int done = 0;
  // The slot is copied but not cleared, so the next read still returns this byte.
  if (count > 0 && stream.putBack >= 0) out[done++] = static_cast<std::uint8_t>(stream.putBack);
  const int wanted = count - done;
  if (stream.filled - stream.position < wanted) {
    // Move what is left to the front, then read until enough is there or the source ends.
    const int left = stream.filled - stream.position;
    // With position 510 and filled 512, the 2 unread bytes move to the front and the free space
    // behind them can be filled. The two ranges may overlap, hence memmove.
    if (left > 0 && stream.position > 0)
      std::memmove(stream.buffer.data(), stream.buffer.data() + stream.position,
                   static_cast<std::size_t>(left));
    stream.position = 0;
    stream.filled = std::max(left, 0);
    // A source may return fewer bytes than asked, so one read may not be enough.
    while (stream.filled < wanted && readMore(stream)) {
    }
  }
  const int available = std::min(wanted, stream.filled - stream.position);
  if (available > 0)
    std::memcpy(out + done, stream.buffer.data() + stream.position,
                static_cast<std::size_t>(available));
  return done + std::max(available, 0);
}

}  // namespace codecs
