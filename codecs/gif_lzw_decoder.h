#pragma once
// The LZW decoder of GIF image data: the data sub-blocks, the codes read least significant bit
// first, the string table and its growth to 12 bits. The texture loader and the viewer read
// damaged data differently; those choices are the rules below, and each anomaly is told to the
// caller as it is met, so that it can count it, warn of it or end the picture.
#include <cstdint>

#include "codecs/byte_source.h"

namespace codecs {

// Data sub-blocks: a length byte and that many bytes; a length of 0 ends the data.
struct GifDataBlocks {
  ByteStream* stream = nullptr;
  std::uint8_t bytes[255] = {};
  int length = 0;          // bytes of the current block
  int position = 0;        // next byte of it
  bool ended = false;      // the zero-length block has been read
  bool fileEnded = false;  // the stream ended inside the data (the bytes that came are kept)
};

// The next data byte, or -1 once the data or the stream has ended.
int nextGifDataByte(GifDataBlocks& blocks);
// Skips the rest of the data up to and including the zero-length block; false when the stream
// ends first.
bool skipGifDataBlocks(GifDataBlocks& blocks);

constexpr int kGifCodeLimit = 4096;  // codes of 12 bits at most
constexpr int kGifLargestWidth = 12;
constexpr int kGifStackSize = kGifCodeLimit + 1;  // the longest string and its repeated first byte

enum class GifLzwEvent {
  fileEnded,       // the stream ended inside the data (told once, when it is met)
  blocksEnded,     // the data ended while a code was being read; going on takes the end code
  endCode,         // the end code; going on gives pixels of index 0 from here on
  wrongFirstCode,  // the first code after a clear is not a root; going on takes 0
  codeBeyondFree,  // a code above the next free one; going on takes it by the rules
  brokenChain,     // a string whose prefixes do not end: the decoding ends in any case
};

struct GifLzwRules {
  // The end code right after a clear code ends the data (else it is a wrong first code).
  bool endCodeAfterClearEnds = false;
  // A code above the next free one stands for the previous string and its first byte, as the
  // next free code does (else it stands for the root 0).
  bool beyondFreeRepeatsPrevious = false;
};

struct GifLzwDecoder {
  GifDataBlocks blocks;
  GifLzwRules rules;
  // Told of each event; returns true to go on, false to end the decoding there.
  bool (*onEvent)(void* context, GifLzwEvent event) = nullptr;
  void* context = nullptr;

  unsigned long bits = 0;  // bits read and not yet used
  int bitCount = 0;
  bool fileEndTold = false;

  int clearCode = 0;
  int endCode = 0;
  int rootBits = 0;
  int width = 0;     // bits of the next code
  int limit = 0;     // the first code that needs one more bit
  int nextFree = 0;
  int previous = 0;  // the previous code
  int first = 0;     // the first byte of the previous string
  bool afterClear = true;  // the next code starts afresh
  bool zeros = false;      // past the end code: every pixel is 0
  bool finished = false;   // the decoding has ended
  std::uint16_t prefix[kGifCodeLimit] = {};
  std::uint8_t suffix[kGifCodeLimit] = {};
  std::uint8_t stack[kGifStackSize] = {};
  int stackDepth = 0;
};

// Starts the decoding of the data that follows the minimum code size byte (rootBits, 2..11).
void startGifLzw(GifLzwDecoder& decoder, ByteStream& stream, int rootBits, GifLzwRules rules,
                 bool (*onEvent)(void* context, GifLzwEvent event), void* context);
// The next pixel index, or -1 once the decoding has ended.
int nextGifPixel(GifLzwDecoder& decoder);

}  // namespace codecs
