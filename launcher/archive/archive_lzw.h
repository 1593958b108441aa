#pragma once
namespace launcher {

// The codes of the LZW method, shared by its packer and its unpacker.

constexpr int kLzwClearCode = 256;  // back to an empty dictionary and 9-bit codes
constexpr int kLzwEndCode = 257;
constexpr int kLzwFirstFreeCode = 258;
constexpr int kLzwFirstWidth = 9;
constexpr int kLzwMaxWidth = 13;
constexpr int kLzwMaxCodes = 1 << kLzwMaxWidth;

}  // namespace launcher
