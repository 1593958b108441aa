// GIF87a and GIF89a: header, colour tables, extension skipping and the GIF variant of LZW,
// delivering one row of colour indexes per call (interlaced pictures in the order of their passes).
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "viewer/decoders/picture_reader.h"
#include "viewer/decoders/reader_state.h"

namespace {

constexpr int kMaxCodeBits = 12;
constexpr int kTableSize = 1 << kMaxCodeBits;  // dictionary entries and unwinding stack bytes

struct GifState {
  // Data sub-blocks and the bits not yet used
  std::uint8_t block[256 + 2] = {};
  int blockBytes = 2;        // the two bytes carried over, then the current sub-block
  int bitPosition = 16;      // next bit in block
  int bitLimit = 16;         // bits available in block
  bool outOfBlocks = false;  // the zero-length block has been read
  bool dataEnded = false;    // the end code came: every further pixel is 0

  // LZW
  int minimumSize = 0;
  int clearCode = 0;
  int endCode = 0;
  int codeSize = 0;
  int limitCode = 0;  // 1 << codeSize
  int nextFree = 0;
  int oldCode = 0;
  int firstCode = 0;
  bool afterClear = true;  // the next code is output as it stands
  std::uint16_t prefix[kTableSize] = {};
  std::uint8_t suffix[kTableSize] = {};
  std::uint8_t stack[kTableSize] = {};
  int stackDepth = 0;

  // Rows
  bool interlaced = false;
  int rowsDelivered = 0;
  int pass = 0;
  int passRow = 0;
};

GifState& stateOf(PictureDecoder& decoder) { return *static_cast<GifState*>(decoder.state); }

// Reads exactly count bytes; false (with the premature-end error) when the file ends.
bool readBytes(PictureDecoder& decoder, std::uint8_t* out, int count) {
  if (streamRead(*decoder.stream, out, count) == count) return true;
  return decoderError(decoder, picturetext::kGifPrematureEnd);
}

int readByte(PictureDecoder& decoder) {
  const int byte = streamGetByte(*decoder.stream);
  if (byte < 0) decoderError(decoder, picturetext::kGifPrematureEnd);
  return byte;
}

int littleWord(const std::uint8_t* bytes) { return bytes[0] | (bytes[1] << 8); }

// Reads one data sub-block into out; its length (0 ends the data), or -1 at the end of the file.
int readDataBlock(PictureDecoder& decoder, std::uint8_t* out) {
  const int count = readByte(decoder);
  if (count <= 0) return count;
  return readBytes(decoder, out, count) ? count : -1;
}

// Skips sub-blocks up to and including the zero-length one.
bool skipDataBlocks(PictureDecoder& decoder) {
  std::uint8_t scratch[256];
  for (;;) {
    const int count = readDataBlock(decoder, scratch);
    if (count < 0) return false;
    if (count == 0) return true;
  }
}

bool readColourTable(PictureDecoder& decoder, int entries, ColourMap& map) {
  std::uint8_t rgb[3];
  for (int index = 0; index < entries; ++index) {
    if (!readBytes(decoder, rgb, 3)) return false;
    map.red[index] = rgb[0];
    map.green[index] = rgb[1];
    map.blue[index] = rgb[2];
  }
  map.count = std::max(map.count, entries);
  return true;
}

void resetDictionary(GifState& gif) {
  gif.codeSize = gif.minimumSize + 1;
  gif.limitCode = gif.clearCode << 1;
  gif.nextFree = gif.clearCode + 2;
  gif.stackDepth = 0;
}

void startLzw(GifState& gif, int minimumSize) {
  gif.minimumSize = minimumSize;
  gif.clearCode = 1 << minimumSize;
  gif.endCode = gif.clearCode + 1;
  resetDictionary(gif);
  gif.afterClear = true;
}

// The next code, least significant bit first; the end code when the data is exhausted, or -1
// after a read error.
int readCode(PictureDecoder& decoder, GifState& gif) {
  while (gif.bitPosition + gif.codeSize > gif.bitLimit) {
    if (gif.outOfBlocks) {
      decoderWarning(decoder, picturetext::kGifAnomaly);
      return gif.endCode;
    }
    // Keep the last two bytes: a code never spans more than them and the new block.
    gif.block[0] = gif.block[gif.blockBytes - 2];
    gif.block[1] = gif.block[gif.blockBytes - 1];
    const int count = readDataBlock(decoder, gif.block + 2);
    if (count < 0) return -1;
    if (count == 0) gif.outOfBlocks = true;
    gif.bitPosition = gif.bitPosition - gif.bitLimit + 16;
    gif.blockBytes = count + 2;
    gif.bitLimit = gif.blockBytes * 8;
  }
  int code = 0;
  for (int bit = 0; bit < gif.codeSize; ++bit) {
    const int position = gif.bitPosition + bit;
    code |= ((gif.block[position >> 3] >> (position & 7)) & 1) << bit;
  }
  gif.bitPosition += gif.codeSize;
  return code;
}

// The end code while pixels are still expected: the rest of the data is skipped once.
bool reachEnd(PictureDecoder& decoder, GifState& gif) {
  gif.dataEnded = true;
  if (!gif.outOfBlocks && !skipDataBlocks(decoder)) return false;
  gif.outOfBlocks = true;
  decoderWarning(decoder, picturetext::kGifPrematureEnd);
  return true;
}

void pushByte(GifState& gif, int value) {
  if (gif.stackDepth < kTableSize) gif.stack[gif.stackDepth++] = static_cast<std::uint8_t>(value);
}

// The next pixel index, or -1 after a read error.
int readPixel(PictureDecoder& decoder, GifState& gif) {
  if (gif.stackDepth > 0) return gif.stack[--gif.stackDepth];
  if (gif.dataEnded) return 0;
  int code = readCode(decoder, gif);
  if (code < 0) return -1;
  if (code == gif.clearCode) {
    resetDictionary(gif);
    gif.afterClear = true;
    while (code == gif.clearCode) {
      code = readCode(decoder, gif);
      if (code < 0) return -1;
    }
  }
  if (gif.afterClear) {
    gif.afterClear = false;
    if (code >= gif.clearCode) {
      decoderWarning(decoder, picturetext::kGifAnomaly);
      code = 0;
    }
    gif.firstCode = gif.oldCode = code;
    return code;
  }
  if (code == gif.endCode) return reachEnd(decoder, gif) ? 0 : -1;

  if (code > gif.nextFree) {
    decoderWarning(decoder, picturetext::kGifAnomaly);
    code = 0;
  }
  const int incoming = code;
  if (code == gif.nextFree) {
    // Not yet in the dictionary: the previous string followed by its own first character.
    pushByte(gif, gif.firstCode);
    code = gif.oldCode;
  }
  while (code >= gif.clearCode) {
    pushByte(gif, gif.suffix[code]);
    code = gif.prefix[code];
  }
  gif.firstCode = code;
  if (gif.nextFree < kTableSize) {
    gif.prefix[gif.nextFree] = static_cast<std::uint16_t>(gif.oldCode);
    gif.suffix[gif.nextFree] = static_cast<std::uint8_t>(gif.firstCode);
    ++gif.nextFree;
    if (gif.nextFree >= gif.limitCode && gif.codeSize < kMaxCodeBits) {
      ++gif.codeSize;
      gif.limitCode <<= 1;
    }
  }
  gif.oldCode = incoming;
  return gif.firstCode;
}

// Reads blocks up to the image descriptor; false after an error.
bool findImage(PictureDecoder& decoder) {
  for (;;) {
    const int byte = readByte(decoder);
    if (byte < 0) return false;
    if (byte == '!') {
      const int label = readByte(decoder);
      if (label < 0) return false;
      char text[64];
      std::snprintf(text, sizeof text, picturetext::kGifExtension, label);
      decoderTrace(decoder, 1, text);
      if (!skipDataBlocks(decoder)) return false;
    } else if (byte == ',') {
      return true;
    } else if (byte == ';') {
      return decoderError(decoder, picturetext::kGifInconsistent);
    } else {
      char text[64];
      std::snprintf(text, sizeof text, picturetext::kGifBogusChar, byte);
      decoderTrace(decoder, 1, text);
    }
  }
}

bool readGifHeader(PictureDecoder& decoder) {
  GifState& gif = stateOf(decoder);
  PictureHeader& header = decoder.header;
  header = PictureHeader{};
  header.format = PictureFormat::gif;

  std::uint8_t signature[6];
  if (streamRead(*decoder.stream, signature, 6) != 6 || std::memcmp(signature, "GIF", 3) != 0)
    return decoderError(decoder, picturetext::kNotGif);
  if (std::memcmp(signature + 3, "87a", 3) != 0 && std::memcmp(signature + 3, "89a", 3) != 0) {
    char text[80];
    std::snprintf(text, sizeof text, picturetext::kGifVersion, signature[3], signature[4],
                  signature[5]);
    decoderTrace(decoder, 1, text);
  }

  std::uint8_t screen[7];
  if (!readBytes(decoder, screen, 7)) return false;
  if (screen[6] != 0 && screen[6] != 49) decoderWarning(decoder, picturetext::kGifNonsquare);
  int tableEntries = 0;
  if (screen[4] & 0x80) {
    tableEntries = 2 << (screen[4] & 7);
    if (!readColourTable(decoder, tableEntries, header.colourMap)) return false;
  }

  if (!findImage(decoder)) return false;
  std::uint8_t image[9];
  if (!readBytes(decoder, image, 9)) return false;
  header.width = littleWord(image + 4);
  header.height = littleWord(image + 6);
  gif.interlaced = (image[8] & 0x40) != 0;
  if (image[8] & 0x80) {
    // A local table replaces the global entries it covers; the others keep their values.
    tableEntries = 2 << (image[8] & 7);
    if (!readColourTable(decoder, tableEntries, header.colourMap)) return false;
  }

  const int minimumSize = readByte(decoder);
  if (minimumSize < 0) return false;
  if (minimumSize < 2 || minimumSize > 11)
    return decoderError(decoder, picturetext::kGifBadCodeSize, minimumSize, 0, 0, 0, 1);
  startLzw(gif, minimumSize);

  header.components = 1;
  header.colourSpace = ColourSpace::rgb;
  header.ownColourMap = true;
  header.rowOrder = gif.interlaced ? RowOrder::gifInterlace : RowOrder::topDown;
  char text[80];
  std::snprintf(text, sizeof text, picturetext::kGifInfo, static_cast<unsigned>(header.width),
                static_cast<unsigned>(header.height), tableEntries);
  decoderTrace(decoder, 1, text);
  return true;
}

bool startGifOutput(PictureDecoder& decoder, const DecodeOptions&, PictureOutput& output,
                    ColourMap& map) {
  output.width = decoder.header.width;
  output.height = decoder.header.height;
  output.components = 1;
  output.colourSpace = ColourSpace::rgb;
  output.colourMapped = true;
  map = decoder.header.colourMap;
  return true;
}

// The picture row of the next row read: in order, or by the four interlace passes.
int nextRowNumber(GifState& gif, int height) {
  if (!gif.interlaced) return gif.rowsDelivered;
  static constexpr int kPassStart[] = {0, 4, 2, 1};
  static constexpr int kPassStep[] = {8, 8, 4, 2};
  while (gif.pass < 3 && kPassStart[gif.pass] + gif.passRow * kPassStep[gif.pass] >= height) {
    ++gif.pass;
    gif.passRow = 0;
  }
  const int row = kPassStart[gif.pass] + gif.passRow * kPassStep[gif.pass];
  ++gif.passRow;
  return row;
}

int readGifRow(PictureDecoder& decoder, std::uint8_t* pixels) {
  GifState& gif = stateOf(decoder);
  const int width = decoder.header.width;
  for (int column = 0; column < width; ++column) {
    if (gif.dataEnded && gif.stackDepth == 0) {
      std::memset(pixels + column, 0, static_cast<std::size_t>(width - column));
      break;
    }
    const int index = readPixel(decoder, gif);
    if (index < 0) return -1;
    pixels[column] = static_cast<std::uint8_t>(index);
  }
  const int row = nextRowNumber(gif, decoder.header.height);
  ++gif.rowsDelivered;
  return row;
}

}  // namespace

const PictureReader& gifReader() {
  static constexpr PictureReader kReader{openReaderState<GifState>, readGifHeader, startGifOutput,
                                         readGifRow, closeReaderState<GifState>};
  return kReader;
}
