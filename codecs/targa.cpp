/*
 * Decodes the fixed Targa header and single stored pixels, turning little-endian fields and
 * blue-first colours into plain integers and red, green, blue.
 */
#include "codecs/targa.h"

#include "codecs/byte_order.h"

namespace codecs {

namespace {

// Adding 15 before the division rounds to nearest: 31 gives 255, 16 gives 4095 / 31 = 132.
std::uint8_t widenFiveBits(int value) { return static_cast<std::uint8_t>((value * 255 + 15) / 31); }

}  // namespace

// Needs 18 readable bytes; bytes 8 to 11, the picture's origin, are passed over.
TargaHeader targaHeaderFrom(const std::uint8_t* bytes) {
  TargaHeader header;
  header.idLength = bytes[0];
  header.mapType = bytes[1];
  header.imageType = bytes[2];
  header.mapFirst = littleEndian16(bytes + 3);
  header.mapLength = littleEndian16(bytes + 5);
  header.mapEntryBits = bytes[7];
  header.width = littleEndian16(bytes + 12);
  header.height = littleEndian16(bytes + 14);
  header.pixelBits = bytes[16];
  header.descriptor = bytes[17];
  return header;
}

bool readTargaHeader(ByteStream& stream, TargaHeader& header) {
  // Zeroed first, so a short read leaves the missing fields 0.
  std::uint8_t bytes[kTargaHeaderBytes] = {};
  const bool complete = streamRead(stream, bytes, kTargaHeaderBytes) == kTargaHeaderBytes;
  header = targaHeaderFrom(bytes);
  return complete;
}

void targaPixel(const std::uint8_t* stored, int pixelBytes, std::uint8_t* out) {
  switch (pixelBytes) {
    case 1:
      out[0] = stored[0];
      break;
    case 2: {
      // The top bit is ignored: 0x7C00 gives 255, 0, 0.
      const int word = littleEndian16(stored);
      out[0] = widenFiveBits((word >> 10) & 31);
      out[1] = widenFiveBits((word >> 5) & 31);
      out[2] = widenFiveBits(word & 31);
      break;
    }
    default:
      out[0] = stored[2];
      out[1] = stored[1];
      out[2] = stored[0];
      break;
  }
}

}  // namespace codecs
