#pragma once
// The Targa header and pixels, for every reader of Targa files.
#include <cstdint>

#include "codecs/byte_source.h"

namespace codecs {

constexpr int kTargaHeaderBytes = 18;
constexpr int kTargaRunLengthTypes = 8;  // types 9, 10, 11 are the coded forms of 1, 2, 3

struct TargaHeader {
  int idLength = 0;
  int mapType = 0;
  int imageType = 0;
  int mapFirst = 0;
  int mapLength = 0;
  int mapEntryBits = 0;
  int width = 0;
  int height = 0;
  int pixelBits = 0;  // as stored (15 is not yet counted as 16)
  int descriptor = 0;

  bool topFirst() const { return (descriptor & 0x20) != 0; }
  // Bytes that stand between the header and the pixels: the identification field, then the
  // colour map.
  long mapBytes() const { return static_cast<long>(mapLength) * ((mapEntryBits + 7) / 8); }
};

// Reads the 18 header bytes; false (fields from the bytes that came, the rest 0) when the
// stream ends first.
bool readTargaHeader(ByteStream& stream, TargaHeader& header);
TargaHeader targaHeaderFrom(const std::uint8_t* bytes);

// One stored pixel as red, green, blue (2, 3 or 4 bytes: 5 bits per component with blue lowest,
// or blue, green, red and an ignored fourth byte), or as its one byte (index or grey).
void targaPixel(const std::uint8_t* stored, int pixelBytes, std::uint8_t* out);

}  // namespace codecs
