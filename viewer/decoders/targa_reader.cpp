// Targa: colour-mapped, true-colour (16, 24, 32 bits) and grey pictures, raw or run-length coded,
// bottom-up unless the header says top-left.
#include <cstdio>
#include <cstring>

#include "codecs/colour_table.h"
#include "codecs/targa.h"
#include "viewer/decoders/picture_reader.h"
#include "viewer/decoders/reader_state.h"

namespace viewer {
using namespace codecs;

namespace {

// Carries what the header settled and the position in the packets from one row call to the next.
// readTargaHeader sets runLength but never clears it, so it relies on the fresh state made by
// openReaderState.
struct TargaState {
  int pixelBytes = 0;
  bool runLength = false;
  bool topDown = false;
  int rowsRead = 0;
  // The packet in progress: pixels left, and whether they repeat one pixel
  int packetLeft = 0;
  bool repeating = false;
  // Room for the widest accepted pixel; during a run it keeps the repeated pixel between calls.
  std::uint8_t pixel[4] = {};
};

// Valid only between open and close, while decoder.state points to a TargaState.
TargaState& stateOf(PictureDecoder& decoder) { return *static_cast<TargaState*>(decoder.state); }

// A partial read counts as failure and is reported here, so callers only pass the false on.
bool readExactly(PictureDecoder& decoder, std::uint8_t* out, int count) {
  if (codecs::streamRead(*decoder.stream, out, count) == count) return true;
  return decoderError(decoder, picturetext::kTargaPrematureEnd);
}

// Reads and discards, so skipped bytes that are cut short also end in the premature-end error. A
// count of 0 reads nothing.
bool skipBytes(PictureDecoder& decoder, int count) {
  std::uint8_t scratch[256];
  while (count > 0) {
    const int chunk = count < 256 ? count : 256;
    if (!readExactly(decoder, scratch, chunk)) return false;
    count -= chunk;
  }
  return true;
}

// The format must take two unsigned values, width then height. Text beyond 79 characters is cut.
void traceSize(PictureDecoder& decoder, const char* format) {
  char text[80];
  std::snprintf(text, sizeof text, format, static_cast<unsigned>(decoder.header.width),
                static_cast<unsigned>(decoder.header.height));
  decoderTrace(decoder, 1, text);
}

// Chooses what the pixels carry from the image type; false when the combination is unsupported.
bool describePixels(PictureDecoder& decoder, int imageType, int mapType) {
  // Needs pixelBytes already set and the run-length offset already removed from imageType. The
  // component count describes delivered pixels, not stored ones: 2-byte and 4-byte true colour
  // both give 3.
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
  // An empty map passes whatever its first index or entry size says, as true-colour and grey files
  // usually have none.
  if (length == 0) return true;
  // One-byte pixels can select at most 256 entries, and they are used as direct indexes, so the
  // map has to start at 0.
  if (length > 256 || firstIndex != 0) return decoderError(decoder, picturetext::kTargaMapTooLarge);
  if (entryBits != 24) return decoderError(decoder, picturetext::kTargaMapUnsupported);
  ColourMap& map = decoder.header.colourMap;
  if (!codecs::readColourTable(*decoder.stream, length, codecs::ColourOrder::blueGreenRed, map))
    return decoderError(decoder, picturetext::kTargaPrematureEnd);
  return true;
}

bool readTargaHeader(PictureDecoder& decoder) {
  TargaState& targa = stateOf(decoder);
  PictureHeader& header = decoder.header;
  header = PictureHeader{};
  header.format = PictureFormat::targa;

  codecs::TargaHeader stored;
  if (!codecs::readTargaHeader(*decoder.stream, stored))
    return decoderError(decoder, picturetext::kTargaShortHeader);
  const int idLength = stored.idLength;
  const int mapType = stored.mapType;
  int imageType = stored.imageType;
  const int mapFirst = stored.mapFirst;
  const int mapLength = stored.mapLength;
  const int mapEntryBits = stored.mapEntryBits;
  header.width = stored.width;
  header.height = stored.height;
  // 15-bit pixels occupy two bytes; without this step the multiple-of-8 test below would reject
  // them.
  const int pixelBits = stored.pixelBits == 15 ? 16 : stored.pixelBits;
  const int flags = stored.descriptor;

  targa.pixelBytes = pixelBits / 8;
  if (mapType > 1 || pixelBits % 8 != 0 || targa.pixelBytes < 1 || targa.pixelBytes > 4 ||
      (flags & 0xC0) != 0)
    return decoderError(decoder, picturetext::kTargaUnsupported);
  // Run-length types are the plain types plus an offset, so type 10 is handled as type 2 from here
  // on.
  if (imageType > codecs::kTargaRunLengthTypes) {
    targa.runLength = true;
    imageType -= codecs::kTargaRunLengthTypes;
  }
  if (!describePixels(decoder, imageType, mapType)) return false;

  // The ID field and the map lie between header and pixels in this order. Both must be consumed,
  // even a map that the pixels do not use, to leave the stream at the first pixel.
  if (!skipBytes(decoder, idLength)) return false;
  if (!readColourMap(decoder, mapFirst, mapLength, mapEntryBits)) return false;
  // readColourMap accepts length 0, so a picture of indexes without a map has to be caught here.
  if (header.ownColourMap && mapLength == 0)
    return decoderError(decoder, picturetext::kTargaUnsupported);

  targa.topDown = (flags & 0x20) != 0;
  header.rowOrder = targa.topDown ? RowOrder::topDown : RowOrder::bottomUp;
  return true;
}

// The next pixel's bytes as stored, through the run-length packets when the picture has them.
bool readPixel(PictureDecoder& decoder, TargaState& targa) {
  if (!targa.runLength) return readExactly(decoder, targa.pixel, targa.pixelBytes);
  if (targa.packetLeft == 0) {
    std::uint8_t packet;
    if (!readExactly(decoder, &packet, 1)) return false;
    // The low seven bits store the count minus one: 0x83 is a run of 4 pixels, 0x01 announces 2
    // raw ones.
    targa.packetLeft = (packet & 0x7F) + 1;
    targa.repeating = (packet & 0x80) != 0;
    if (targa.repeating && !readExactly(decoder, targa.pixel, targa.pixelBytes)) return false;
  }
  // A run's pixel was read with its packet byte, whereas raw packets supply new bytes for each
  // pixel.
  if (!targa.repeating && !readExactly(decoder, targa.pixel, targa.pixelBytes)) return false;
  --targa.packetLeft;
  return true;
}

// Returns the picture row that was filled, or -1 when the data ends early.
int readTargaRow(PictureDecoder& decoder, std::uint8_t* pixels) {
  TargaState& targa = stateOf(decoder);
  const PictureHeader& header = decoder.header;
  for (int column = 0; column < header.width; ++column) {
    if (!readPixel(decoder, targa)) return -1;
    codecs::targaPixel(targa.pixel, targa.pixelBytes, pixels + column * header.components);
  }
  // Only complete rows are counted. With height 9 and bottom-up order, successive calls return 8,
  // 7, and so on down to 0.
  const int read = targa.rowsRead++;
  return targa.topDown ? read : header.height - 1 - read;
}

}  // namespace

const PictureReader& targaReader() {
  static constexpr PictureReader kReader{openReaderState<TargaState>, readTargaHeader, startOutputAsHeader,
                                         readTargaRow, closeReaderState<TargaState>};
  return kReader;
}

}  // namespace viewer
