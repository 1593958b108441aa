#pragma once
// GIF image data for the LZW decoder tests: codes of given widths packed least significant bit
// first into sub-blocks of at most blockSize bytes; the zero-length block follows unless the
// data is cut.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace codecs {

using GifCodes = std::vector<std::pair<int, int>>;  // code, width

inline std::string packGifCodes(const GifCodes& codes, bool terminate = true, std::size_t blockSize = 255) {
  std::string packed;
  unsigned long bits = 0;
  int count = 0;
  for (const auto& [code, width] : codes) {
    bits |= static_cast<unsigned long>(code) << count;
    count += width;
    while (count >= 8) {
      packed += static_cast<char>(bits & 0xff);
      bits >>= 8;
      count -= 8;
    }
  }
  if (count > 0) packed += static_cast<char>(bits & 0xff);
  std::string data;
  for (std::size_t start = 0; start < packed.size(); start += blockSize) {
    const std::string block = packed.substr(start, blockSize);
    data += static_cast<char>(block.size());
    data += block;
  }
  if (terminate) data += '\0';
  return data;
}

}  // namespace codecs
