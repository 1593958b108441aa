/*
 * Writes raw bytes, runs of zeros and 16- or 32-bit integers in either byte order to an open file
 * or a string, and decodes such integers from bytes. The put functions all end in putBytes, which
 * takes the file when one is set and the string otherwise. A failed write, seek or sync sets the
 * sink's failed flag; nothing here clears it, and later writes and seeks do nothing, so a caller
 * can test once, through finishSink.
 */
#include "renderer/imagefiles/byte_sink.h"

#include <cstring>

#include "platform/files.h"

ByteSink fileSink(std::FILE* file) {
  ByteSink sink;
  sink.file = file;
  return sink;
}

// Empties the string and keeps a pointer to it, so it must outlive the sink.
ByteSink memorySink(std::string& memory) {
  ByteSink sink;
  sink.memory = &memory;
  memory.clear();
  return sink;
}

void putBytes(ByteSink& sink, const std::uint8_t* bytes, std::size_t count) {
  if (sink.failed || count == 0) return;
  if (sink.file) {
    if (std::fwrite(bytes, 1, count, sink.file) != count) sink.failed = true;
    return;
  }
  std::string& memory = *sink.memory;
  // Grows the string only when the write passes its end: with 10 bytes held, two bytes at cursor 4
  // overwrite in place, while four at cursor 9 make the size 13.
  if (memory.size() < sink.cursor + count) memory.resize(sink.cursor + count);
  std::memcpy(memory.data() + sink.cursor, bytes, count);
  sink.cursor += count;
}

void putByte(ByteSink& sink, std::uint8_t byte) { putBytes(sink, &byte, 1); }

void putZeros(ByteSink& sink, std::size_t count) {
  static constexpr std::uint8_t zeros[64] = {};
  while (count > 0) {
    std::size_t part = count < sizeof zeros ? count : sizeof zeros;
    putBytes(sink, zeros, part);
    count -= part;
  }
}

void putBigEndian16(ByteSink& sink, std::uint16_t value) {
  const std::uint8_t bytes[2] = {std::uint8_t(value >> 8), std::uint8_t(value)};
  putBytes(sink, bytes, 2);
}

void putBigEndian32(ByteSink& sink, std::uint32_t value) {
  const std::uint8_t bytes[4] = {std::uint8_t(value >> 24), std::uint8_t(value >> 16),
                                 std::uint8_t(value >> 8), std::uint8_t(value)};
  putBytes(sink, bytes, 4);
}

void putLittleEndian16(ByteSink& sink, std::uint16_t value) {
  const std::uint8_t bytes[2] = {std::uint8_t(value), std::uint8_t(value >> 8)};
  putBytes(sink, bytes, 2);
}

void putLittleEndian32(ByteSink& sink, std::uint32_t value) {
  const std::uint8_t bytes[4] = {std::uint8_t(value), std::uint8_t(value >> 8),
                                 std::uint8_t(value >> 16), std::uint8_t(value >> 24)};
  putBytes(sink, bytes, 4);
}

long sinkPosition(const ByteSink& sink) {
  if (sink.file) return std::ftell(sink.file);
  return long(sink.cursor);
}

void seekSink(ByteSink& sink, long position) {
  if (sink.failed) return;
  if (sink.file) {
    if (std::fseek(sink.file, position, SEEK_SET) != 0) sink.failed = true;
    return;
  }
  // The end itself is a valid position, where the next write appends; anything beyond fails, so no
  // gap can form.
  if (position < 0 || std::size_t(position) > sink.memory->size()) {
    sink.failed = true;
    return;
  }
  sink.cursor = std::size_t(position);
}

bool finishSink(ByteSink& sink) {
  if (sink.file && !sink.failed && !platform::syncFile(sink.file)) sink.failed = true;
  return !sink.failed;
}

std::uint16_t bigEndian16(const std::uint8_t* bytes) {
  return std::uint16_t(bytes[0] << 8 | bytes[1]);
}

std::uint32_t bigEndian32(const std::uint8_t* bytes) {
  // Widened before the shift, since a uint8_t promotes to int, where 0x80 shifted by 24 would
  // reach the sign bit.
  return std::uint32_t(bytes[0]) << 24 | std::uint32_t(bytes[1]) << 16 |
         std::uint32_t(bytes[2]) << 8 | bytes[3];
}

std::uint16_t littleEndian16(const std::uint8_t* bytes) {
  return std::uint16_t(bytes[1] << 8 | bytes[0]);
}

std::uint32_t littleEndian32(const std::uint8_t* bytes) {
  return std::uint32_t(bytes[3]) << 24 | std::uint32_t(bytes[2]) << 16 |
         std::uint32_t(bytes[1]) << 8 | bytes[0];
}
