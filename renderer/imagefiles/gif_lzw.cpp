/*
 * Compresses a stream of palette indices into GIF's variable-width LZW codes, packed into
 * length-prefixed sub-blocks. gifLzwCompress extends a prefix as long as the hash table knows the
 * longer string, then writes the prefix's code and stores the new string under the next free code.
 * writeCode packs the bits and alone changes the code width, in step with a decoder. When the
 * codes run out, startAgain empties the table and sends a clear code.
 */
#include "renderer/imagefiles/gif_lzw.h"
#include "codecs/byte_sink.h"

#include <cstdint>

namespace renderer {
using namespace codecs;

namespace {

constexpr int kLargestCodeWidth = 12;
// One below the 255 that a length byte could hold.
constexpr int kLongestSubBlock = 254;

// The state of one compression. Between calls of writeCode fewer than 8 bits wait, so with a
// 12-bit code at most 19 are held at once.
struct LzwCoder {
  codecs::ByteSink* sink;
  std::int32_t keys[kLzwHashSize];  // (next index << 12) + prefix code; -1 when empty
  std::uint16_t codes[kLzwHashSize];
  int initialWidth;
  int codeWidth;
  int largestCode;  // the largest code the current width can hold
  int clearCode;
  int endCode;
  int freeCode;     // the next code to assign
  bool clearPending;
  unsigned long bits;  // bits waiting to be written, least significant first
  int bitCount;
  std::uint8_t block[kLongestSubBlock];
  int blockLength;
};

int largestCodeFor(int width) { return (1 << width) - 1; }

void emptyHashTable(LzwCoder& coder) {
  // Keys are built from non-negative parts, so -1 cannot match one.
  for (std::int32_t& key : coder.keys) key = -1;
}

void flushSubBlock(LzwCoder& coder) {
  // A block of length 0 would be read as the terminator of the image data.
  if (coder.blockLength == 0) return;
  codecs::putByte(*coder.sink, static_cast<std::uint8_t>(coder.blockLength));
  codecs::putBytes(*coder.sink, coder.block, static_cast<std::size_t>(coder.blockLength));
  coder.blockLength = 0;
}

void putDataByte(LzwCoder& coder, std::uint8_t byte) {
  coder.block[coder.blockLength++] = byte;
  if (coder.blockLength == kLongestSubBlock) flushSubBlock(coder);
}

void writeCode(LzwCoder& coder, int code) {
  // The code goes above the waiting bits. Code 256 at 9 bits, with nothing waiting, puts out a
  // zero byte and leaves a single 1 bit.
  coder.bits |= static_cast<unsigned long>(code) << coder.bitCount;
  coder.bitCount += coder.codeWidth;
  while (coder.bitCount >= 8) {
    putDataByte(coder, static_cast<std::uint8_t>(coder.bits & 0xff));
    coder.bits >>= 8;
    coder.bitCount -= 8;
  }
  // The width changes only after a whole code, the way the decoder follows it.
  if (coder.clearPending) {
    coder.codeWidth = coder.initialWidth;
    coder.largestCode = largestCodeFor(coder.codeWidth);
    coder.clearPending = false;
  } else if (coder.freeCode > coder.largestCode) {
    // Once 511 is assigned freeCode is 512, yet the next code still leaves with 9 bits; only those
    // after it have 10. A decoder fills its table one code later, hence the delay.
    ++coder.codeWidth;
    // At 12 bits no code can pass the limit, so the width stays until the next clear.
    coder.largestCode =
        coder.codeWidth == kLargestCodeWidth ? kLzwCodeLimit : largestCodeFor(coder.codeWidth);
  }
}

void flushBits(LzwCoder& coder) {
  // The last byte is padded with zero bits. bitCount can end below zero, which is why it is reset
  // afterwards.
  while (coder.bitCount > 0) {
    putDataByte(coder, static_cast<std::uint8_t>(coder.bits & 0xff));
    coder.bits >>= 8;
    coder.bitCount -= 8;
  }
  coder.bits = 0;
  coder.bitCount = 0;
  flushSubBlock(coder);
}

void startAgain(LzwCoder& coder) {
  emptyHashTable(coder);
  coder.freeCode = coder.clearCode + 2;
  // Set before the call, so the clear code itself leaves at the old width and the codes after it
  // at the initial one.
  coder.clearPending = true;
  writeCode(coder, coder.clearCode);
}

// The slot of the key, or of the place where it would be stored; found tells which.
int probeSlot(const LzwCoder& coder, std::int32_t key, int slot, bool& found) {
  found = coder.keys[slot] == key;
  if (found || coder.keys[slot] < 0) return slot;
  // Slot 0 needs its own step, as a step of the full table size would return to it forever.
  const int displacement = slot == 0 ? 1 : kLzwHashSize - slot;
  do {
    slot -= displacement;
    if (slot < 0) slot += kLzwHashSize;
    if (coder.keys[slot] == key) {
      found = true;
      return slot;
    }
  } while (coder.keys[slot] > 0);
  return slot;
}

}  // namespace

void gifLzwCompress(int initialCodeSize, codecs::ByteSink& sink, const PixelSource& source) {
  LzwCoder coder{};
  coder.sink = &sink;
  coder.initialWidth = coder.codeWidth = initialCodeSize;
  coder.largestCode = largestCodeFor(initialCodeSize);
  // With 9 bits, clear is 256, end is 257 and the first free code is 258.
  coder.clearCode = 1 << (initialCodeSize - 1);
  coder.endCode = coder.clearCode + 1;
  coder.freeCode = coder.clearCode + 2;
  emptyHashTable(coder);
  writeCode(coder, coder.clearCode);

  const long pixelCount = static_cast<long>(source.width) * source.height;
  if (pixelCount > 0) {
    // A single pixel's index is its own code. The indices 5, 5, 5 give the codes 256, 5, 258, 257.
    int prefix = source.indexAt(source.context, 0, 0);
    for (long position = 1; position < pixelCount; ++position) {
      const int x = static_cast<int>(position % source.width);
      const int y = static_cast<int>(position / source.width);
      const int pixel = source.indexAt(source.context, x, y);
      const std::int32_t key = (static_cast<std::int32_t>(pixel) << kLargestCodeWidth) + prefix;
      bool found = false;
      // With 8-bit pixels and 12-bit prefixes the first slot stays below 4096, inside the table of
      // 5003.
      const int slot = probeSlot(coder, key, (pixel << 4) ^ prefix, found);
      if (found) {
        prefix = coder.codes[slot];
        continue;
      }
      writeCode(coder, prefix);
      prefix = pixel;
      if (coder.freeCode < kLzwCodeLimit) {
        coder.codes[slot] = static_cast<std::uint16_t>(coder.freeCode++);
        coder.keys[slot] = key;
      } else {
        // The string just met is not stored; its last pixel is already the new prefix and starts
        // the first string after the clear.
        startAgain(coder);
      }
    }
    // The string still being extended when the pixels end has not been written yet.
    writeCode(coder, prefix);
  }
  writeCode(coder, coder.endCode);
  flushBits(coder);
}

}  // namespace renderer
