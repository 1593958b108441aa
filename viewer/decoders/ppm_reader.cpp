// PPM and PGM, raw (P5, P6) and text (P2, P3), with samples rescaled to 0..255 when the
// maximum value is not 255.
#include <cstdio>
#include <vector>

#include "codecs/byte_order.h"
#include "viewer/decoders/picture_reader.h"
#include "viewer/decoders/reader_state.h"

namespace viewer {
using namespace codecs;

namespace {

// Larger sizes or maxima than a 16-bit field holds are refused: they only come from bad files
// and would ask for rows and tables of any size.
constexpr unsigned kLargestNumber = 65535;
constexpr unsigned kNumberTooLarge = kLargestNumber + 1;

struct PpmState {
  int kind = 0;  // '2', '3', '5', '6'
  unsigned maximum = 255;
  std::vector<std::uint8_t> rescale;  // maximum + 1 entries; empty when the maximum is 255
  std::vector<std::uint8_t> rawRow;
  int sampleBytes = 1;  // raw samples: two bytes, most significant first, above a maximum of 255
  int rowsRead = 0;
};

PpmState& stateOf(PictureDecoder& decoder) { return *static_cast<PpmState*>(decoder.state); }

// One character, with a comment from "#" to the end of the line read as the line end.
int readCharacter(PictureDecoder& decoder) {
  int character = codecs::streamGetByte(*decoder.stream);
  if (character == '#') {
    do {
      character = codecs::streamGetByte(*decoder.stream);
    } while (character != '\n' && character != '\r' && character >= 0);
  }
  return character;
}

bool isBlank(int character) {
  return character == ' ' || character == '\t' || character == '\r' || character == '\n';
}

// A decimal number after blanks and comments; the character ending it is consumed. Numbers
// too large for a 16-bit field come back as kNumberTooLarge. false after an error.
bool readNumber(PictureDecoder& decoder, unsigned& value) {
  int character;
  do {
    character = readCharacter(decoder);
  } while (isBlank(character));
  if (character < 0) return decoderError(decoder, picturetext::kPpmPrematureEnd);
  if (character < '0' || character > '9') return decoderError(decoder, picturetext::kPpmBogusData);
  value = 0;
  do {
    value = value * 10 + static_cast<unsigned>(character - '0');
    if (value > kLargestNumber) value = kNumberTooLarge;
    character = readCharacter(decoder);
  } while (character >= '0' && character <= '9');
  return true;
}

const char* infoFormat(int kind) {
  switch (kind) {
    case '2':
      return picturetext::kPgmTextInfo;
    case '3':
      return picturetext::kPpmTextInfo;
    case '5':
      return picturetext::kPgmRawInfo;
    default:
      return picturetext::kPpmRawInfo;
  }
}

bool readPpmHeader(PictureDecoder& decoder) {
  PpmState& ppm = stateOf(decoder);
  PictureHeader& header = decoder.header;
  header = PictureHeader{};
  header.format = PictureFormat::ppm;

  if (codecs::streamGetByte(*decoder.stream) != 'P') return decoderError(decoder, picturetext::kNotPpm);
  ppm.kind = codecs::streamGetByte(*decoder.stream);
  if (ppm.kind != '2' && ppm.kind != '3' && ppm.kind != '5' && ppm.kind != '6')
    return decoderError(decoder, picturetext::kNotPpm);
  unsigned width = 0;
  unsigned height = 0;
  if (!readNumber(decoder, width) || !readNumber(decoder, height) ||
      !readNumber(decoder, ppm.maximum))
    return false;
  if (width == 0 || height == 0 || ppm.maximum == 0 || width > kLargestNumber ||
      height > kLargestNumber || ppm.maximum > kLargestNumber)
    return decoderError(decoder, picturetext::kNotPpm);

  header.width = static_cast<int>(width);
  header.height = static_cast<int>(height);
  const bool grey = ppm.kind == '2' || ppm.kind == '5';
  header.components = grey ? 1 : 3;
  header.colourSpace = grey ? ColourSpace::grey : ColourSpace::rgb;
  header.grey = grey;
  char text[80];
  std::snprintf(text, sizeof text, infoFormat(ppm.kind), width, height);
  decoderTrace(decoder, 1, text);

  if (ppm.maximum != 255) {
    ppm.rescale.resize(ppm.maximum + 1);
    for (unsigned value = 0; value <= ppm.maximum; ++value)
      ppm.rescale[value] = static_cast<std::uint8_t>((ppm.maximum / 2 + value * 255) / ppm.maximum);
  }
  return true;
}

bool startPpmOutput(PictureDecoder& decoder, const DecodeOptions&, PictureOutput& output,
                    ColourMap&) {
  PpmState& ppm = stateOf(decoder);
  output.width = decoder.header.width;
  output.height = decoder.header.height;
  output.components = decoder.header.components;
  output.colourSpace = decoder.header.colourSpace;
  output.colourMapped = false;
  if (ppm.kind == '5' || ppm.kind == '6') {
    ppm.sampleBytes = ppm.maximum > 255 ? 2 : 1;
    ppm.rawRow.resize(static_cast<std::size_t>(output.width) *
                      static_cast<std::size_t>(output.components) *
                      static_cast<std::size_t>(ppm.sampleBytes));
  }
  return true;
}

std::uint8_t scaled(const PpmState& ppm, unsigned value) {
  if (ppm.rescale.empty()) return static_cast<std::uint8_t>(value > 255 ? 255 : value);
  return ppm.rescale[value > ppm.maximum ? ppm.maximum : value];
}

int readPpmRow(PictureDecoder& decoder, std::uint8_t* pixels) {
  PpmState& ppm = stateOf(decoder);
  const int samples = decoder.header.width * decoder.header.components;
  if (ppm.rawRow.empty()) {
    for (int sample = 0; sample < samples; ++sample) {
      unsigned value = 0;
      if (!readNumber(decoder, value)) return -1;
      pixels[sample] = scaled(ppm, value);
    }
  } else {
    const int bytes = samples * ppm.sampleBytes;
    if (codecs::streamRead(*decoder.stream, ppm.rawRow.data(), bytes) != bytes) {
      decoderError(decoder, picturetext::kPpmPrematureEnd);
      return -1;
    }
    const std::uint8_t* raw = ppm.rawRow.data();
    for (int sample = 0; sample < samples; ++sample, raw += ppm.sampleBytes)
      pixels[sample] = scaled(ppm, ppm.sampleBytes == 2 ? codecs::bigEndian16(raw) : raw[0]);
  }
  return ppm.rowsRead++;
}

}  // namespace

const PictureReader& ppmReader() {
  static constexpr PictureReader kReader{openReaderState<PpmState>, readPpmHeader, startPpmOutput,
                                         readPpmRow, closeReaderState<PpmState>};
  return kReader;
}

}  // namespace viewer
