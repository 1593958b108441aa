// LZW packing, code for code the mirror of the unpacker: the width grows when the unpacker's
// dictionary fills the current width, and a full dictionary is cleared.
#include <unordered_map>

#include "launcher/archive/archive_lzw.h"
#include "launcher/archive/archive_writer.h"

namespace launcher {

namespace {

struct LzwPacker {
  std::vector<unsigned char> output;
  std::uint32_t bits = 0;
  int bitCount = 0;
  // The unpacker's view: its next free code and width, and whether it waits for a literal.
  int readerNextFree = kLzwFirstFreeCode;
  int width = kLzwFirstWidth;
  bool readerWaitsLiteral = true;
  std::unordered_map<std::uint32_t, int> dictionary;  // prefix code x 256 + byte -> code
  int nextFree = kLzwFirstFreeCode;
};

void putCode(LzwPacker& packer, int code) {
  packer.bits |= static_cast<std::uint32_t>(code) << packer.bitCount;
  packer.bitCount += packer.width;
  while (packer.bitCount >= 8) {
    packer.output.push_back(static_cast<unsigned char>(packer.bits));
    packer.bits >>= 8;
    packer.bitCount -= 8;
  }
  if (code == kLzwClearCode) {
    packer.readerNextFree = kLzwFirstFreeCode;
    packer.width = kLzwFirstWidth;
    packer.readerWaitsLiteral = true;
  } else if (code != kLzwEndCode) {
    if (packer.readerWaitsLiteral) {
      packer.readerWaitsLiteral = false;
    } else if (packer.readerNextFree < kLzwMaxCodes) {
      ++packer.readerNextFree;
      if (packer.readerNextFree >= (1 << packer.width) && packer.width < kLzwMaxWidth) ++packer.width;
    }
  }
}

void addString(LzwPacker& packer, int prefix, unsigned char byte) {
  if (packer.nextFree < kLzwMaxCodes) {
    packer.dictionary.emplace(static_cast<std::uint32_t>(prefix) << 8 | byte, packer.nextFree++);
    return;
  }
  putCode(packer, kLzwClearCode);
  packer.dictionary.clear();
  packer.nextFree = kLzwFirstFreeCode;
}

}  // namespace

std::vector<unsigned char> packLzw(const std::vector<unsigned char>& contents) {
  LzwPacker packer;
  packer.dictionary.reserve(kLzwMaxCodes);
  int current = -1;
  for (const unsigned char byte : contents) {
    if (current < 0) {
      current = byte;
      continue;
    }
    const auto found = packer.dictionary.find(static_cast<std::uint32_t>(current) << 8 | byte);
    if (found != packer.dictionary.end()) {
      current = found->second;
      continue;
    }
    putCode(packer, current);
    addString(packer, current, byte);
    current = byte;
  }
  if (current >= 0) putCode(packer, current);
  putCode(packer, kLzwEndCode);
  if (packer.bitCount > 0) packer.output.push_back(static_cast<unsigned char>(packer.bits));
  return packer.output;
}

}  // namespace launcher
