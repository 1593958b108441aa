// LZH unpacking: blocks of codes, each with its three Huffman tables, over an 8 KB dictionary.
#include <memory>
#include <new>

#include "launcher/archive/archive_lzh.h"
#include "launcher/archive/archive_methods.h"

namespace launcher {

namespace {

constexpr std::size_t kInputBufferSize = 4096;

// A canonical Huffman code: shorter codes first, symbols in order within a length.
struct HuffmanTable {
  bool single = false;  // one symbol, coded in no bits
  int singleSymbol = 0;
  // counts[n] is the number of symbols with an n-bit code; symbols lists them grouped by length,
  // shortest first. counts[0] takes the symbols without a code.
  int counts[kLzhMaxCodeLength + 1] = {};
  int symbols[kLzhLiteralCodes] = {};
};

struct LzhState {
  const codecs::ByteSource* input = nullptr;
  UnpackTarget* output = nullptr;
  unsigned char inputBuffer[kInputBufferSize];
  std::size_t inputLength = 0, inputPosition = 0;
  bool inputEnded = false;
  bool readError = false;
  std::uint32_t bits = 0;  // the next bits, most significant first, bitCount of them valid
  int bitCount = 0;
  // Zeroed at the start, so a match that reaches back before the first byte written copies zeros.
  unsigned char window[kLzhDictionarySize] = {};
  // Next place to write and also the number of bytes not yet emitted, since the window is flushed
  // whole when it wraps to 0.
  int windowPosition = 0;
  HuffmanTable preCode, literalCode, positionCode;
};

// Past the end of the data every bit reads as 0.
unsigned nextInputByte(LzhState& state) {
  if (state.inputPosition == state.inputLength && !state.inputEnded) {
    const long got = state.input->read(state.input->context, state.inputBuffer, kInputBufferSize);
    // An error also ends the input, so decoding runs on with zero bits; unpackLzh looks at
    // readError before it believes a result.
    if (got < 0) state.readError = true;
    if (got <= 0) {
      state.inputEnded = true;
    } else {
      state.inputLength = static_cast<std::size_t>(got);
      state.inputPosition = 0;
    }
  }
  if (state.inputEnded) return 0;
  return state.inputBuffer[state.inputPosition++];
}

unsigned readBits(LzhState& state, int count) {
  if (count == 0) return 0;
  // Whole bytes are shifted in below the bits already held. With 1 bit held and 3 wanted, one byte
  // makes 9, the top 3 are returned and 6 stay. A count above 25 could push held bits out of the
  // 32.
  while (state.bitCount < count) {
    state.bits = state.bits << 8 | nextInputByte(state);
    state.bitCount += 8;
  }
  state.bitCount -= count;
  const unsigned value = (state.bits >> state.bitCount) & ((1u << count) - 1);
  state.bits &= (1u << state.bitCount) - 1;
  return value;
}

// Builds the table from code lengths; false when the lengths make no complete code.
bool buildTable(HuffmanTable& table, const unsigned char* lengths, int symbolCount) {
  table = HuffmanTable{};
  for (int symbol = 0; symbol < symbolCount; ++symbol) ++table.counts[lengths[symbol]];
  long space = 0;
  // Adds up the share of the code space each length takes. Lengths 1, 2, 2 take a half and two
  // quarters and pass; a lone length 1 leaves half unused and is refused, so a table of one symbol
  // has to come through singleCodeTable.
  for (int length = 1; length <= kLzhMaxCodeLength; ++length)
    space += static_cast<long>(table.counts[length]) << (kLzhMaxCodeLength - length);
  if (space != 1L << kLzhMaxCodeLength) return false;
  int offsets[kLzhMaxCodeLength + 2] = {};
  for (int length = 1; length <= kLzhMaxCodeLength; ++length)
    offsets[length + 1] = offsets[length] + table.counts[length];
  // Going through the symbols in rising order keeps them sorted within a length, which the
  // numbering in decodeSymbol relies on.
  for (int symbol = 0; symbol < symbolCount; ++symbol)
    if (lengths[symbol] != 0) table.symbols[offsets[lengths[symbol]]++] = symbol;
  return true;
}

void singleCodeTable(HuffmanTable& table, int symbol) {
  table = HuffmanTable{};
  table.single = true;
  table.singleSymbol = symbol;
}

int decodeSymbol(LzhState& state, const HuffmanTable& table) {
  if (table.single) return table.singleSymbol;
  int code = 0, first = 0, index = 0;
  // first is the lowest code of the current length, index the place of its symbol. With one 1-bit
  // and two 2-bit codes, the bits 1 1 give code 1, not below count 1, so first becomes 2 and index
  // 1; then code 3 picks symbols[1 + 3 - 2].
  for (int length = 1; length <= kLzhMaxCodeLength; ++length) {
    code |= static_cast<int>(readBits(state, 1));
    const int count = table.counts[length];
    if (code - first < count) return table.symbols[index + code - first];
    index += count;
    first = (first + count) << 1;
    code <<= 1;
  }
  return table.symbols[0];  // not reached with a complete code
}

// The pre-code and the position code: lengths in 3 bits, a 7 extended by 1 bits.
bool readShortLengths(LzhState& state, HuffmanTable& table, int symbolCount, int countBits,
                      int specialIndex) {
  const int count = static_cast<int>(readBits(state, countBits));
  if (count == 0) {
    const int symbol = static_cast<int>(readBits(state, countBits));
    if (symbol >= symbolCount) return false;
    singleCodeTable(table, symbol);
    return true;
  }
  if (count > symbolCount) return false;
  // The position code is read into this array too, so kLzhPositionCodes must not exceed
  // kLzhPreCodes.
  unsigned char lengths[kLzhPreCodes] = {};
  int index = 0;
  while (index < count) {
    int length = static_cast<int>(readBits(state, 3));
    // 7 followed by the bits 1 1 0 means 9; the closing 0 is consumed as well.
    if (length == 7) {
      while (readBits(state, 1) == 1)
        if (++length > kLzhMaxCodeLength) return false;
    }
    lengths[index++] = static_cast<unsigned char>(length);
    // After this many lengths, 2 bits tell how many zero lengths follow, 0 to 3. The run may pass
    // count but not symbolCount. The position code passes -1, which index never equals.
    if (index == specialIndex) {
      int zeros = static_cast<int>(readBits(state, 2));
      while (zeros-- > 0 && index < symbolCount) lengths[index++] = 0;
    }
  }
  return buildTable(table, lengths, symbolCount);
}

bool readLiteralLengths(LzhState& state) {
  const int count = static_cast<int>(readBits(state, kLzhLiteralCountBits));
  if (count == 0) {
    const int symbol = static_cast<int>(readBits(state, kLzhLiteralCountBits));
    if (symbol >= kLzhLiteralCodes) return false;
    singleCodeTable(state.literalCode, symbol);
    return true;
  }
  if (count > kLzhLiteralCodes) return false;
  unsigned char lengths[kLzhLiteralCodes] = {};
  int index = 0;
  while (index < count) {
    const int code = decodeSymbol(state, state.preCode);
    if (code <= 2) {
      // Code 0 is one zero length, 1 a run of 3 to 18, 2 a run of 20 to 531. Unlike in
      // readShortLengths, a run past count is refused.
      int zeros = code == 0 ? 1 : code == 1 ? static_cast<int>(readBits(state, 4)) + 3
                                            : static_cast<int>(readBits(state, 9)) + 20;
      if (zeros > count - index) return false;
      while (zeros-- > 0) lengths[index++] = 0;
    } else {
      lengths[index++] = static_cast<unsigned char>(code - 2);
    }
  }
  return buildTable(state.literalCode, lengths, kLzhLiteralCodes);
}

UnpackStatus flushWindow(LzhState& state, int length) {
  return emitUnpacked(*state.output, state.window, static_cast<std::size_t>(length));
}

UnpackStatus putByte(LzhState& state, unsigned char byte) {
  state.window[state.windowPosition++] = byte;
  if (state.windowPosition < kLzhDictionarySize) return UnpackStatus::Ok;
  state.windowPosition = 0;
  return flushWindow(state, kLzhDictionarySize);
}

UnpackStatus decodeBlock(LzhState& state, unsigned codeCount) {
  if (!readShortLengths(state, state.preCode, kLzhPreCodes, kLzhPreCountBits, kLzhPreSpecialIndex) ||
      !readLiteralLengths(state) ||
      !readShortLengths(state, state.positionCode, kLzhPositionCodes, kLzhPositionCountBits, -1))
    return UnpackStatus::BadCodeTable;
  for (unsigned code = 0; code < codeCount; ++code) {
    const int symbol = decodeSymbol(state, state.literalCode);
    UnpackStatus status = UnpackStatus::Ok;
    if (symbol < 256) {
      status = putByte(state, static_cast<unsigned char>(symbol));
    } else {
      int length = symbol - kLzhLengthOffset;
      const int positionClass = decodeSymbol(state, state.positionCode);
      int distance = 0;
      // Class 0 is distance 0, the byte just written; class 4 is 8 plus 3 more bits, 8 to 15.
      if (positionClass > 0)
        distance = (1 << (positionClass - 1)) + static_cast<int>(readBits(state, positionClass - 1));
      // The mask wraps a negative start round the window and needs a power-of-two size: position 2
      // and distance 5 give -4, which becomes 8188.
      int from = (state.windowPosition - distance - 1) & (kLzhDictionarySize - 1);
      while (length-- > 0 && status == UnpackStatus::Ok) {
        // One byte at a time, because the source may overlap what is being written: distance 0
        // repeats the last byte.
        status = putByte(state, state.window[from]);
        from = (from + 1) & (kLzhDictionarySize - 1);
      }
    }
    if (status != UnpackStatus::Ok) return status;
  }
  return UnpackStatus::Ok;
}

}  // namespace

UnpackStatus unpackLzh(const codecs::ByteSource& input, std::uint32_t packedSize, UnpackTarget& output) {
  std::unique_ptr<LzhState> state(new (std::nothrow) LzhState);
  if (!state) return UnpackStatus::NoMemory;
  state->input = &input;
  state->output = &output;
  for (;;) {
    const unsigned codeCount = readBits(*state, 16);
    // Tested before the count, as the zeros after a failed read would look like the closing count
    // of 0.
    if (state->readError) return UnpackStatus::ReadFailed;
    if (codeCount == 0) break;
    const UnpackStatus status = decodeBlock(*state, codeCount);
    // A failed read can also show up as BadCodeTable, so it is reported ahead of the status.
    if (state->readError) return UnpackStatus::ReadFailed;
    if (status != UnpackStatus::Ok) return status;
  }
  return flushWindow(*state, state->windowPosition);
}

}  // namespace launcher
