// Targa: colour-mapped, true-colour (16, 24, 32 bits) and grey pictures, raw or run-length coded,
// bottom-up unless the header says top-left.
#include <cstdio>
#include <cstring>

#include "viewer/decoders/picture_reader.h"
#include "viewer/decoders/reader_state.h"

namespace {

constexpr int kHeaderBytes = 18;
constexpr int kRunLengthTypes = 8;  // types 9, 10, 11 are the coded forms of 1, 2, 3

struct TargaState {
  int pixelBytes = 0;
  bool runLength = false;
  bool topDown = false;
  int rowsRead = 0;
  // The packet in progress: pixels left, and whether they repeat one pixel
  int packetLeft = 0;
  bool repeating = false;
  std::uint8_t pixel[4] = {};
};

TargaState& stateOf(PictureDecoder& decoder) { return *static_cast<TargaState*>(decoder.state); }

int littleWord(const std::uint8_t* bytes) { return bytes[0] | (bytes[1] << 8); }

bool readExactly(PictureDecoder& decoder, std::uint8_t* out, int count) {
  if (streamRead(*decoder.stream, out, count) == count) return true;
  return decoderError(decoder, picturetext::kTargaPrematureEnd);
}

bool skipBytes(PictureDecoder& decoder, int count) {
  std::uint8_t scratch[256];
  while (count > 0) {
    const int chunk = count < 256 ? count : 256;
    if (!readExactly(decoder, scratch, chunk)) return false;
    count -= chunk;
  }
  return true;
}

void traceSize(PictureDecoder& decoder, const char* format) {
  char text[80];
  std::snprintf(text, sizeof text, format, static_cast<unsigned>(decoder.header.width),
                static_cast<unsigned>(decoder.header.height));
  decoderTrace(decoder, 1, text);
}

// Chooses what the pixels carry from the image type; false when the combination is unsupported.
bool describePixels(PictureDecoder& decoder, int imageType, int mapType) {
  const int pixelBytes = stateOf(decoder).pixelBytes;
  PictureHeader& header = decoder.header;
  if (imageType == 1 && pixelBytes == 1 && mapType == 1) {
    header.components = 1;
    header.colourSpace = ColourSpace::rgb;
    header.ownColourMap = true;
    traceSize(decoder, picturetext::kTargaMappedInfo);
  } else if (imageType == 2 && pixelBytes >= 2) {
    header.components = 3;
    header.colourSpace = ColourSpace::rgb;
    traceSize(decoder, picturetext::kTargaRgbInfo);
  } else if (imageType == 3 && pixelBytes == 1) {
    header.components = 1;
    header.colourSpace = ColourSpace::grey;
    header.grey = true;
    traceSize(decoder, picturetext::kTargaGreyInfo);
  } else {
    return decoderError(decoder, picturetext::kTargaUnsupported);
  }
  return true;
}

bool readColourMap(PictureDecoder& decoder, int firstIndex, int length, int entryBits) {
  if (length == 0) return true;
  if (length > 256 || firstIndex != 0) return decoderError(decoder, picturetext::kTargaMapTooLarge);
  if (entryBits != 24) return decoderError(decoder, picturetext::kTargaMapUnsupported);
  ColourMap& map = decoder.header.colourMap;
  std::uint8_t bgr[3];
  for (int index = 0; index < length; ++index) {
    if (!readExactly(decoder, bgr, 3)) return false;
    map.blue[index] = bgr[0];
    map.green[index] = bgr[1];
    map.red[index] = bgr[2];
  }
  map.count = length;
  return true;
}

bool readTargaHeader(PictureDecoder& decoder) {
  TargaState& targa = stateOf(decoder);
  PictureHeader& header = decoder.header;
  header = PictureHeader{};
  header.format = PictureFormat::targa;

  std::uint8_t bytes[kHeaderBytes];
  if (streamRead(*decoder.stream, bytes, kHeaderBytes) != kHeaderBytes)
    return decoderError(decoder, picturetext::kTargaShortHeader);
  const int idLength = bytes[0];
  const int mapType = bytes[1];
  int imageType = bytes[2];
  const int mapFirst = littleWord(bytes + 3);
  const int mapLength = littleWord(bytes + 5);
  const int mapEntryBits = bytes[7];
  header.width = littleWord(bytes + 12);
  header.height = littleWord(bytes + 14);
  const int pixelBits = bytes[16] == 15 ? 16 : bytes[16];
  const int flags = bytes[17];

  targa.pixelBytes = pixelBits / 8;
  if (mapType > 1 || pixelBits % 8 != 0 || targa.pixelBytes < 1 || targa.pixelBytes > 4 ||
      (flags & 0xC0) != 0)
    return decoderError(decoder, picturetext::kTargaUnsupported);
  if (imageType > kRunLengthTypes) {
    targa.runLength = true;
    imageType -= kRunLengthTypes;
  }
  if (!describePixels(decoder, imageType, mapType)) return false;

  if (!skipBytes(decoder, idLength)) return false;
  if (!readColourMap(decoder, mapFirst, mapLength, mapEntryBits)) return false;
  if (header.ownColourMap && mapLength == 0)
    return decoderError(decoder, picturetext::kTargaUnsupported);

  targa.topDown = (flags & 0x20) != 0;
  header.rowOrder = targa.topDown ? RowOrder::topDown : RowOrder::bottomUp;
  return true;
}

bool startTargaOutput(PictureDecoder& decoder, const DecodeOptions&, PictureOutput& output,
                      ColourMap& map) {
  const PictureHeader& header = decoder.header;
  output.width = header.width;
  output.height = header.height;
  output.components = header.components;
  output.colourSpace = header.colourSpace;
  output.colourMapped = header.ownColourMap;
  map = header.colourMap;
  return true;
}

// The next pixel's bytes as stored, through the run-length packets when the picture has them.
bool readPixel(PictureDecoder& decoder, TargaState& targa) {
  if (!targa.runLength) return readExactly(decoder, targa.pixel, targa.pixelBytes);
  if (targa.packetLeft == 0) {
    std::uint8_t packet;
    if (!readExactly(decoder, &packet, 1)) return false;
    targa.packetLeft = (packet & 0x7F) + 1;
    targa.repeating = (packet & 0x80) != 0;
    if (targa.repeating && !readExactly(decoder, targa.pixel, targa.pixelBytes)) return false;
  }
  if (!targa.repeating && !readExactly(decoder, targa.pixel, targa.pixelBytes)) return false;
  --targa.packetLeft;
  return true;
}

std::uint8_t widenFiveBits(int value) { return static_cast<std::uint8_t>((value * 255 + 15) / 31); }

void storePixel(const TargaState& targa, std::uint8_t* out) {
  const std::uint8_t* in = targa.pixel;
  switch (targa.pixelBytes) {
    case 1:
      out[0] = in[0];
      break;
    case 2: {
      const int word = in[0] | (in[1] << 8);
      out[0] = widenFiveBits((word >> 10) & 31);
      out[1] = widenFiveBits((word >> 5) & 31);
      out[2] = widenFiveBits(word & 31);
      break;
    }
    default:  // blue, green, red, and an ignored fourth byte
      out[0] = in[2];
      out[1] = in[1];
      out[2] = in[0];
      break;
  }
}

int readTargaRow(PictureDecoder& decoder, std::uint8_t* pixels) {
  TargaState& targa = stateOf(decoder);
  const PictureHeader& header = decoder.header;
  for (int column = 0; column < header.width; ++column) {
    if (!readPixel(decoder, targa)) return -1;
    storePixel(targa, pixels + column * header.components);
  }
  const int read = targa.rowsRead++;
  return targa.topDown ? read : header.height - 1 - read;
}

}  // namespace

const PictureReader& targaReader() {
  static constexpr PictureReader kReader{openReaderState<TargaState>, readTargaHeader, startTargaOutput,
                                         readTargaRow, closeReaderState<TargaState>};
  return kReader;
}
