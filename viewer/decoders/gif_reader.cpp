// GIF87a and GIF89a: header, colour tables, extension skipping and the GIF variant of LZW,
// delivering one row of colour indexes per call (interlaced pictures in the order of their passes).
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "codecs/byte_order.h"
#include "codecs/gif_lzw_decoder.h"
#include "viewer/decoders/picture_reader.h"
#include "viewer/decoders/reader_state.h"

namespace viewer {
using namespace codecs;

namespace {

// Damaged data is read as far as it goes: a wrong code stands for index 0 with a warning, and a
// picture whose data ends early is completed with pixels of index 0.
constexpr codecs::GifLzwRules kViewerRules{/*endCodeAfterClearEnds=*/false,
                                           /*beyondFreeRepeatsPrevious=*/false};

struct GifState {
  codecs::GifLzwDecoder lzw;
  PictureDecoder* decoder = nullptr;

  // Rows
  bool interlaced = false;
  int rowsDelivered = 0;
  int pass = 0;
  int passRow = 0;
};

GifState& stateOf(PictureDecoder& decoder) { return *static_cast<GifState*>(decoder.state); }

// Reads exactly count bytes; false (with the premature-end error) when the file ends.
bool readBytes(PictureDecoder& decoder, std::uint8_t* out, int count) {
  if (codecs::streamRead(*decoder.stream, out, count) == count) return true;
  return decoderError(decoder, picturetext::kGifPrematureEnd);
}

int readByte(PictureDecoder& decoder) {
  const int byte = codecs::streamGetByte(*decoder.stream);
  if (byte < 0) decoderError(decoder, picturetext::kGifPrematureEnd);
  return byte;
}

// Skips data sub-blocks up to and including the zero-length one.
bool skipDataBlocks(PictureDecoder& decoder) {
  codecs::GifDataBlocks blocks;
  blocks.stream = decoder.stream;
  if (codecs::skipGifDataBlocks(blocks)) return true;
  return decoderError(decoder, picturetext::kGifPrematureEnd);
}

bool readColourTable(PictureDecoder& decoder, int entries, ColourMap& map) {
  if (codecs::readColourTable(*decoder.stream, entries, codecs::ColourOrder::redGreenBlue, map))
    return true;
  return decoderError(decoder, picturetext::kGifPrematureEnd);
}

// What the viewer makes of each anomaly of the data.
bool onLzwEvent(void* context, codecs::GifLzwEvent event) {
  GifState& gif = *static_cast<GifState*>(context);
  PictureDecoder& decoder = *gif.decoder;
  switch (event) {
    case codecs::GifLzwEvent::fileEnded:
      return decoderError(decoder, picturetext::kGifPrematureEnd);
    case codecs::GifLzwEvent::endCode:
      // The end code while pixels are still expected: the rest of the data is skipped once.
      if (!gif.lzw.blocks.ended && !codecs::skipGifDataBlocks(gif.lzw.blocks))
        return decoderError(decoder, picturetext::kGifPrematureEnd);
      decoderWarning(decoder, picturetext::kGifPrematureEnd);
      return true;
    case codecs::GifLzwEvent::blocksEnded:
    case codecs::GifLzwEvent::wrongFirstCode:
    case codecs::GifLzwEvent::codeBeyondFree:
      decoderWarning(decoder, picturetext::kGifAnomaly);
      return true;
    case codecs::GifLzwEvent::brokenChain:
      return decoderError(decoder, picturetext::kGifAnomaly);
  }
  return false;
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
  if (codecs::streamRead(*decoder.stream, signature, 6) != 6 || std::memcmp(signature, "GIF", 3) != 0)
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
  header.width = codecs::littleEndian16(image + 4);
  header.height = codecs::littleEndian16(image + 6);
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
  gif.decoder = &decoder;
  codecs::startGifLzw(gif.lzw, *decoder.stream, minimumSize, kViewerRules, onLzwEvent, &gif);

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
    const int index = codecs::nextGifPixel(gif.lzw);
    if (index < 0) {
      if (!decoder.failed) decoderError(decoder, picturetext::kGifAnomaly);
      return -1;
    }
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

}  // namespace viewer
