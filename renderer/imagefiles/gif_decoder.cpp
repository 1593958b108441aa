#include "renderer/imagefiles/gif_decoder.h"

#include <memory>
#include <new>

namespace {

constexpr int kCodeLimit = 4096;
constexpr int kLargestWidth = 12;
constexpr int kStackSize = kCodeLimit + 1;  // the longest string and its repeated first byte

int readFileByte(void* context) { return std::fgetc(static_cast<std::FILE*>(context)); }

int readMemoryByte(void* context) {
  auto& memory = *static_cast<MemoryBytes*>(context);
  if (memory.position >= memory.bytes.size()) return -1;
  return static_cast<unsigned char>(memory.bytes[memory.position++]);
}

// Codes, least significant bit first, from the data sub-blocks.
struct CodeReader {
  GifByteSource* source;
  int blockRemaining = 0;
  unsigned long bits = 0;
  int bitCount = 0;
};

// The next data byte, or -1 when the data or the file ends (a zero length ends the data).
int readDataByte(CodeReader& reader) {
  if (reader.blockRemaining == 0) {
    const int length = reader.source->readByte(reader.source->context);
    if (length <= 0) return -1;
    reader.blockRemaining = length;
  }
  --reader.blockRemaining;
  return reader.source->readByte(reader.source->context);
}

int readCode(CodeReader& reader, int width) {
  while (reader.bitCount < width) {
    const int byte = readDataByte(reader);
    if (byte < 0) return -1;
    reader.bits |= static_cast<unsigned long>(byte) << reader.bitCount;
    reader.bitCount += 8;
  }
  const int code = static_cast<int>(reader.bits & ((1ul << width) - 1));
  reader.bits >>= width;
  reader.bitCount -= width;
  return code;
}

struct LzwDecoder {
  std::uint16_t prefix[kCodeLimit];
  std::uint8_t suffix[kCodeLimit];
  std::uint8_t stack[kStackSize];
  int rootBits;
  int clearCode;
  int endCode;
  int freeCode;
  int width;
  int limit;  // the first code that needs one more bit
  // Rows being filled.
  std::uint8_t* row;
  int rowLength;
  int rowFill;
  const GifRowSink* sink;
  bool sinkSatisfied;
};

void restartTable(LzwDecoder& decoder) {
  decoder.width = decoder.rootBits + 1;
  decoder.freeCode = decoder.clearCode + 2;
  decoder.limit = 1 << decoder.width;
}

void emit(LzwDecoder& decoder, std::uint8_t index) {
  decoder.row[decoder.rowFill++] = index;
  if (decoder.rowFill < decoder.rowLength) return;
  decoder.rowFill = 0;
  if (!decoder.sink->takeRow(decoder.sink->context, decoder.row, decoder.rowLength))
    decoder.sinkSatisfied = true;
}

// Puts out the string of code c (or, for the code not yet defined, the previous string and its
// first byte) and returns its first byte; -1 when its prefix chain does not reach a root.
int emitString(LzwDecoder& decoder, int code, int previous, int first, int& badCodes) {
  int depth = 0;
  if (code >= decoder.freeCode) {
    if (code > decoder.freeCode) ++badCodes;
    decoder.stack[depth++] = static_cast<std::uint8_t>(first);
    code = previous;
  }
  while (code >= decoder.clearCode) {
    if (depth >= kStackSize - 1) return -1;
    decoder.stack[depth++] = decoder.suffix[code];
    code = decoder.prefix[code];
  }
  decoder.stack[depth++] = static_cast<std::uint8_t>(code);
  while (depth > 0 && !decoder.sinkSatisfied) emit(decoder, decoder.stack[--depth]);
  return code;
}

}  // namespace

GifByteSource fileByteSource(std::FILE* file) { return GifByteSource{readFileByte, file}; }

GifByteSource memoryByteSource(MemoryBytes& memory) {
  return GifByteSource{readMemoryByte, &memory};
}

int decodeGifImage(GifByteSource& source, int rowLength, const GifRowSink& sink, int& badCodes) {
  const int codeSize = source.readByte(source.context);
  if (codeSize < 2 || codeSize > 9) return kGifBadCodeSize;
  if (rowLength < 1) return kGifNoRowMemory;
  std::unique_ptr<std::uint8_t[]> row(new (std::nothrow) std::uint8_t[rowLength + 1]);
  std::unique_ptr<LzwDecoder> decoder(new (std::nothrow) LzwDecoder{});
  if (!row || !decoder) return kGifNoRowMemory;

  LzwDecoder& lzw = *decoder;
  lzw.rootBits = codeSize;
  lzw.clearCode = 1 << codeSize;
  lzw.endCode = lzw.clearCode + 1;
  lzw.row = row.get();
  lzw.rowLength = rowLength;
  lzw.sink = &sink;
  restartTable(lzw);

  CodeReader reader{&source};
  int previous = -1;  // no string yet: the next code starts afresh
  int first = 0;      // the first byte of the previous string
  while (!lzw.sinkSatisfied) {
    int code = readCode(reader, lzw.width);
    if (code < 0 || code == lzw.endCode) break;
    if (code == lzw.clearCode) {
      restartTable(lzw);
      do code = readCode(reader, lzw.width);
      while (code == lzw.clearCode);
      if (code < 0 || code == lzw.endCode) break;
      previous = -1;
    }
    if (previous < 0) {
      if (code >= lzw.freeCode) code = 0;
      emit(lzw, static_cast<std::uint8_t>(code));
      previous = first = code;
      continue;
    }
    const int root = emitString(lzw, code, previous, first, badCodes);
    if (root < 0) {
      ++badCodes;
      return 0;
    }
    first = root;
    if (lzw.freeCode < lzw.limit) {
      lzw.prefix[lzw.freeCode] = static_cast<std::uint16_t>(previous);
      lzw.suffix[lzw.freeCode] = static_cast<std::uint8_t>(first);
      ++lzw.freeCode;
    }
    if (lzw.freeCode >= lzw.limit && lzw.width < kLargestWidth) {
      lzw.limit <<= 1;
      ++lzw.width;
    }
    previous = code;
  }
  if (lzw.rowFill > 0 && !lzw.sinkSatisfied) sink.takeRow(sink.context, lzw.row, lzw.rowFill);
  return 0;
}
