/*
 * Turns GIF image data into pixel indices, one for each call. startGifLzw sets the decoder up,
 * then nextGifPixel draws codes through takeCode and readCode, which pull bytes out of the
 * sub-blocks with nextGifDataByte. A code stands for a string of pixels: its first is returned at
 * once and the rest wait on the stack for the next calls. Damage is told through the event
 * callback, whose answer decides in most cases whether the decoding goes on.
 */
#include "codecs/gif_lzw_decoder.h"

#include <cstring>

namespace codecs {

namespace {

bool tell(GifLzwDecoder& decoder, GifLzwEvent event) {
  return decoder.onEvent == nullptr || decoder.onEvent(decoder.context, event);
}

int finish(GifLzwDecoder& decoder) {
  decoder.finished = true;
  decoder.stackDepth = 0;
  return -1;
}

void resetTable(GifLzwDecoder& decoder) {
  // With 2 root bits the clear code is 4 and the end code 5, so the first free code is 6, codes
  // are 3 bits wide and the limit is 8.
  decoder.width = decoder.rootBits + 1;
  decoder.limit = 1 << decoder.width;
  decoder.nextFree = decoder.clearCode + 2;
  decoder.stackDepth = 0;
}

// The next code; -1 when the data or the stream ended there.
int readCode(GifLzwDecoder& decoder) {
  while (decoder.bitCount < decoder.width) {
    const int byte = nextGifDataByte(decoder.blocks);
    if (byte < 0) return -1;
    // New bytes go above the bits still waiting. At most 11 bits wait when a byte is added, so 19
    // is the most held.
    decoder.bits |= static_cast<unsigned long>(byte) << decoder.bitCount;
    decoder.bitCount += 8;
  }
  const int code = static_cast<int>(decoder.bits & ((1ul << decoder.width) - 1));
  decoder.bits >>= decoder.width;
  decoder.bitCount -= decoder.width;
  return code;
}

// The next code with the stream's end and the data's end told; -1 when the decoding ends.
int takeCode(GifLzwDecoder& decoder) {
  const int code = readCode(decoder);
  // The stream's end may be met while a whole code still comes out of the last bytes, so it is
  // told here, before the code is looked at.
  if (decoder.blocks.fileEnded && !decoder.fileEndTold) {
    decoder.fileEndTold = true;
    if (!tell(decoder, GifLzwEvent::fileEnded)) return finish(decoder);
  }
  if (code >= 0) return code;
  if (decoder.blocks.fileEnded) return finish(decoder);
  if (!tell(decoder, GifLzwEvent::blocksEnded)) return finish(decoder);
  return decoder.endCode;
}

void push(GifLzwDecoder& decoder, int byte) {
  decoder.stack[decoder.stackDepth++] = static_cast<std::uint8_t>(byte);
}

}  // namespace

int nextGifDataByte(GifDataBlocks& blocks) {
  if (blocks.position >= blocks.length) {
    if (blocks.ended || blocks.fileEnded) return -1;
    const int length = streamGetByte(*blocks.stream);
    if (length < 0) {
      blocks.fileEnded = true;
      return -1;
    }
    if (length == 0) {
      blocks.ended = true;
      return -1;
    }
    blocks.length = streamRead(*blocks.stream, blocks.bytes, length);
    blocks.position = 0;
    // A cut block still hands out the bytes that came; -1 follows when they are used up.
    if (blocks.length < length) blocks.fileEnded = true;
    if (blocks.length == 0) return -1;
  }
  return blocks.bytes[blocks.position++];
}

bool skipGifDataBlocks(GifDataBlocks& blocks) {
  blocks.position = blocks.length;
  while (nextGifDataByte(blocks) >= 0) blocks.position = blocks.length;
  return blocks.ended;
}

void startGifLzw(GifLzwDecoder& decoder, ByteStream& stream, int rootBits, GifLzwRules rules,
                 bool (*onEvent)(void* context, GifLzwEvent event), void* context) {
  decoder.blocks = GifDataBlocks{};
  decoder.blocks.stream = &stream;
  decoder.rules = rules;
  decoder.onEvent = onEvent;
  decoder.context = context;
  decoder.bits = 0;
  decoder.bitCount = 0;
  decoder.fileEndTold = false;
  decoder.rootBits = rootBits;
  decoder.clearCode = 1 << rootBits;
  decoder.endCode = decoder.clearCode + 1;
  decoder.previous = 0;
  decoder.first = 0;
  decoder.afterClear = true;
  decoder.zeros = false;
  decoder.finished = false;
  std::memset(decoder.prefix, 0, sizeof decoder.prefix);
  std::memset(decoder.suffix, 0, sizeof decoder.suffix);
  resetTable(decoder);
}

int nextGifPixel(GifLzwDecoder& decoder) {
  // The prefix chain gives a string from its last byte to its first, so popping the stack restores
  // the order.
  if (decoder.stackDepth > 0) return decoder.stack[--decoder.stackDepth];
  if (decoder.finished) return -1;
  if (decoder.zeros) return 0;
  int code = takeCode(decoder);
  if (code < 0) return -1;
  if (code == decoder.clearCode) {
    resetTable(decoder);
    decoder.afterClear = true;
    while (code == decoder.clearCode) {
      code = takeCode(decoder);
      if (code < 0) return -1;
    }
  }
  if (code == decoder.endCode && (!decoder.afterClear || decoder.rules.endCodeAfterClearEnds)) {
    if (!tell(decoder, GifLzwEvent::endCode)) return finish(decoder);
    decoder.zeros = true;
    return 0;
  }
  if (decoder.afterClear) {
    decoder.afterClear = false;
    if (code >= decoder.clearCode) {
      if (!tell(decoder, GifLzwEvent::wrongFirstCode)) return finish(decoder);
      code = 0;
    }
    decoder.first = decoder.previous = code;
    return code;
  }

  if (code > decoder.nextFree) {
    if (!tell(decoder, GifLzwEvent::codeBeyondFree)) return finish(decoder);
    if (!decoder.rules.beyondFreeRepeatsPrevious) code = 0;
  }
  const int incoming = code;
  if (code >= decoder.nextFree) {
    // Not yet in the table: the previous string followed by its own first byte.
    push(decoder, decoder.first);
    code = decoder.previous;
  }
  while (code >= decoder.clearCode) {
    // Bounds the walk, since damaged prefixes could lead round in a circle and run over the stack.
    if (decoder.stackDepth >= kGifStackSize - 1) {
      tell(decoder, GifLzwEvent::brokenChain);
      return finish(decoder);
    }
    push(decoder, decoder.suffix[code]);
    code = decoder.prefix[code];
  }
  decoder.first = code;
  if (decoder.nextFree < kGifCodeLimit) {
    decoder.prefix[decoder.nextFree] = static_cast<std::uint16_t>(decoder.previous);
    decoder.suffix[decoder.nextFree] = static_cast<std::uint8_t>(decoder.first);
    ++decoder.nextFree;
    // The width grows as soon as the next free code no longer fits: when it reaches 8, codes go
    // from 3 to 4 bits. At 12 bits it stays.
    if (decoder.nextFree >= decoder.limit && decoder.width < kGifLargestWidth) {
      ++decoder.width;
      decoder.limit <<= 1;
    }
  }
  // The code as read is kept, because the walk has reduced code to a root.
  decoder.previous = incoming;
  return decoder.first;
}

}  // namespace codecs
