#pragma once
namespace launcher {

// The sizes of the LZH method (sliding dictionary with static Huffman codes in blocks),
// shared by its packer and its unpacker. Bits are read most significant first.

constexpr int kLzhDictionaryBits = 13;
constexpr int kLzhDictionarySize = 1 << kLzhDictionaryBits;  // 8192
constexpr int kLzhMinMatch = 3;
constexpr int kLzhMaxMatch = 256;
constexpr int kLzhLiteralCodes = 510;  // 256 bytes, then match lengths 3..256
constexpr int kLzhLengthOffset = 253;  // symbol - 253 = match length
constexpr int kLzhPositionCodes = 14;  // position classes 0..13
constexpr int kLzhPreCodes = 19;       // codes of the literal code's lengths
constexpr int kLzhMaxCodeLength = 16;
constexpr int kLzhPreCountBits = 5;
constexpr int kLzhLiteralCountBits = 9;
constexpr int kLzhPositionCountBits = 4;
constexpr int kLzhPreSpecialIndex = 3;  // after this many pre-code lengths, a 2-bit zero run

}  // namespace launcher
