/*
 * Sends bytes to one of three destinations behind a single struct: a stream, a string or a
 * caller's routine. The put helpers all end in putBytes, which picks the destination, checking the
 * file first, then the routine, then the memory. The first failure sets a flag that turns later
 * writes and seeks into no-ops, so a caller can write a whole format and test once with
 * finishSink.
 */
#include "codecs/byte_sink.h"

#include <cstring>

#include "platform/files.h"

namespace codecs {

ByteSink fileSink(std::FILE* file) {
  ByteSink sink;
  sink.file = file;
  return sink;
}

ByteSink memorySink(std::string& memory) {
  ByteSink sink;
  sink.memory = &memory;
  memory.clear();
  return sink;
}

ByteSink routineSink(bool (*write)(void* context, const std::uint8_t* bytes, std::size_t count),
                     void* context) {
  ByteSink sink;
  sink.write = write;
  sink.context = context;
  return sink;
}

void putBytes(ByteSink& sink, const std::uint8_t* bytes, std::size_t count) {
  // Nothing clears failed again, so no bytes land after a gap.
  if (sink.failed || count == 0) return;
  if (sink.file) {
    if (std::fwrite(bytes, 1, count, sink.file) != count) sink.failed = true;
    return;
  }
  if (sink.write) {
    if (!sink.write(sink.context, bytes, count)) sink.failed = true;
    else sink.cursor += count;
    return;
  }
  // The buffer grows only when the write runs past its end. After a seek back to 0 in 8 bytes,
  // writing 4 replaces the first 4 and keeps the rest.
  std::string& memory = *sink.memory;
  if (memory.size() < sink.cursor + count) memory.resize(sink.cursor + count);
  std::memcpy(memory.data() + sink.cursor, bytes, count);
  sink.cursor += count;
}

void putByte(ByteSink& sink, std::uint8_t byte) { putBytes(sink, &byte, 1); }

void putZeros(ByteSink& sink, std::size_t count) {
  static constexpr std::uint8_t zeros[64] = {};
  // Goes out in blocks of at most 64, so 70 zeros become 64 and then 6.
  while (count > 0) {
    const std::size_t part = count < sizeof zeros ? count : sizeof zeros;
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
  // A position equal to the size is accepted, since that is where appending resumes.
  if (sink.write || position < 0 || std::size_t(position) > sink.memory->size()) {
    sink.failed = true;
    return;
  }
  sink.cursor = std::size_t(position);
}

bool finishSink(ByteSink& sink) {
  // Only a file needs the sync; the other sinks have already delivered their bytes.
  if (sink.file && !sink.failed && !platform::syncFile(sink.file)) sink.failed = true;
  return !sink.failed;
}

}  // namespace codecs
