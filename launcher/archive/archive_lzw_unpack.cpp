// LZW unpacking: codes read least significant bit first, 9 to 13 bits wide.
#include <memory>
#include <new>

#include "launcher/archive/archive_lzw.h"
#include "launcher/archive/archive_methods.h"

namespace launcher {

namespace {

constexpr std::size_t kInputBufferSize = 4092;
constexpr std::size_t kOutputBufferSize = 4092;
// No string of a 13-bit dictionary is longer than its code count, so a real stream never fills
// this; a damaged one whose entries point at each other stops here.
constexpr int kStackSize = kLzwMaxCodes;

struct LzwState {
  const codecs::ByteSource* input = nullptr;
  UnpackTarget* output = nullptr;
  unsigned char inputBuffer[kInputBufferSize];
  std::size_t inputLength = 0, inputPosition = 0;
  bool firstFill = true;
  std::uint32_t bits = 0;
  int bitCount = 0;
  unsigned char outputBuffer[kOutputBufferSize];
  std::size_t outputLength = 0;
  std::uint16_t prefix[kLzwMaxCodes] = {};
  unsigned char suffix[kLzwMaxCodes] = {};
  unsigned char stack[kStackSize];
};

// Fetches one more byte into the bit buffer; false with the status set at the end or on error.
bool fetchByte(LzwState& state, UnpackStatus& status) {
  if (state.inputPosition == state.inputLength) {
    const long got = state.input->read(state.input->context, state.inputBuffer, kInputBufferSize);
    const bool first = state.firstFill;
    state.firstFill = false;
    if (got <= 0) {
      status = got < 0 && first ? UnpackStatus::NoMemory : UnpackStatus::ReadFailed;
      return false;
    }
    state.inputLength = static_cast<std::size_t>(got);
    state.inputPosition = 0;
  }
  state.bits |= static_cast<std::uint32_t>(state.inputBuffer[state.inputPosition++]) << state.bitCount;
  state.bitCount += 8;
  return true;
}

bool readCode(LzwState& state, int width, int& code, UnpackStatus& status) {
  while (state.bitCount < width)
    if (!fetchByte(state, status)) return false;
  code = static_cast<int>(state.bits & ((1u << width) - 1));
  state.bits >>= width;
  state.bitCount -= width;
  return true;
}

UnpackStatus flushOutput(LzwState& state) {
  const UnpackStatus status = emitUnpacked(*state.output, state.outputBuffer, state.outputLength);
  state.outputLength = 0;
  return status;
}

UnpackStatus putByte(LzwState& state, unsigned char byte) {
  state.outputBuffer[state.outputLength++] = byte;
  return state.outputLength == kOutputBufferSize ? flushOutput(state) : UnpackStatus::Ok;
}

// Unwinds the string of a code onto the stack; returns its first byte through `first`.
UnpackStatus unwind(LzwState& state, int code, int& depth, unsigned char& first) {
  while (code >= kLzwFirstFreeCode) {
    if (depth == kStackSize) return UnpackStatus::StackOverflow;
    state.stack[depth++] = state.suffix[code];
    code = state.prefix[code];
  }
  if (depth == kStackSize) return UnpackStatus::StackOverflow;
  first = static_cast<unsigned char>(code);
  state.stack[depth++] = first;
  return UnpackStatus::Ok;
}

UnpackStatus decodeStream(LzwState& state) {
  int width = kLzwFirstWidth;
  int nextFree = kLzwFirstFreeCode;
  int previous = -1;  // -1: the next code is a literal byte
  unsigned char previousFirst = 0;
  for (;;) {
    int code = 0;
    UnpackStatus status = UnpackStatus::Ok;
    if (!readCode(state, width, code, status)) return status;
    if (code == kLzwClearCode) {
      width = kLzwFirstWidth;
      nextFree = kLzwFirstFreeCode;
      previous = -1;
      continue;
    }
    if (code == kLzwEndCode) return flushOutput(state);
    if (previous < 0) {
      previousFirst = static_cast<unsigned char>(code);
      previous = previousFirst;
      status = putByte(state, previousFirst);
      if (status != UnpackStatus::Ok) return status;
      continue;
    }
    int depth = 0;
    unsigned char first = 0;
    if (code >= nextFree) {
      // Not defined yet: the previous string followed by its own first byte.
      state.stack[depth++] = previousFirst;
      status = unwind(state, previous, depth, first);
    } else {
      status = unwind(state, code, depth, first);
    }
    if (status != UnpackStatus::Ok) return status;
    while (depth > 0) {
      status = putByte(state, state.stack[--depth]);
      if (status != UnpackStatus::Ok) return status;
    }
    if (nextFree < kLzwMaxCodes) {
      state.prefix[nextFree] = static_cast<std::uint16_t>(previous);
      state.suffix[nextFree] = first;
      ++nextFree;
      if (nextFree >= (1 << width) && width < kLzwMaxWidth) ++width;
    }
    previous = code;
    previousFirst = first;
  }
}

}  // namespace

UnpackStatus unpackLzw(const codecs::ByteSource& input, std::uint32_t packedSize, UnpackTarget& output) {
  std::unique_ptr<LzwState> state(new (std::nothrow) LzwState);
  if (!state) return UnpackStatus::NoMemory;
  state->input = &input;
  state->output = &output;
  return decodeStream(*state);
}

}  // namespace launcher
