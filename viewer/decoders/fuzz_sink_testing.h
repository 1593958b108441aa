#pragma once
// The picture sink of the readers' fuzz targets: it touches every delivered byte, so that a
// short buffer shows under the sanitizer, and stops a picture, as Esc would, once it has
// delivered more pixels than the budget.
#include <cstdint>

#include "viewer/decoders/picture_reader.h"

namespace viewer {

struct FuzzSink {
  static constexpr long kPixelBudget = 1L << 22;
  long pixelsLeft = kPixelBudget;
  int rowBytes = 0;
  std::uint8_t lastByte = 0;  // the input's last byte, for targets that choose options by it
  unsigned checksum = 0;
};

namespace fuzzsink {

inline const char* startOutput(void* context, const PictureOutput& output) {
  static_cast<FuzzSink*>(context)->rowBytes = output.width * output.components;
  return nullptr;
}

inline const char* takeColourMap(void* context, const ColourMap& map) {
  static_cast<FuzzSink*>(context)->checksum += map.red[255] + map.count;
  return nullptr;
}

inline const char* takeRow(void* context, const std::uint8_t* pixels, int rowNumber) {
  auto& fuzz = *static_cast<FuzzSink*>(context);
  for (int index = 0; index < fuzz.rowBytes; ++index) fuzz.checksum += pixels[index];
  fuzz.checksum += static_cast<unsigned>(rowNumber);
  fuzz.pixelsLeft -= fuzz.rowBytes > 0 ? fuzz.rowBytes : 1;
  return fuzz.pixelsLeft < 0 ? "E" : nullptr;
}

inline void takeMessage(void* context, const char* text) {
  static_cast<FuzzSink*>(context)->checksum += static_cast<unsigned char>(text[0]);
}

}  // namespace fuzzsink

// A sink over the record, with every routine but the choice of decoding method.
inline PictureSink fuzzPictureSink(FuzzSink& fuzz) {
  PictureSink sink;
  sink.context = &fuzz;
  sink.startOutput = fuzzsink::startOutput;
  sink.colourMap = fuzzsink::takeColourMap;
  sink.row = fuzzsink::takeRow;
  sink.message = fuzzsink::takeMessage;
  return sink;
}

}  // namespace viewer
