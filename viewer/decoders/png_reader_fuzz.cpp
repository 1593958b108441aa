// Fuzzing of the PNG reader on our side of libpng: the transforms chosen for each kind, the
// laying of transparency over the background, interlaced pictures kept whole, and the turning
// of libpng's failures into messages. A message is a normal end; a crash, an overrun, a leak or
// a hang is a finding.
#include <cstddef>
#include <cstdint>

#include "viewer/decoders/picture_reader.h"

namespace viewer {

namespace {

constexpr long kPixelBudget = 1L << 22;

struct FuzzSink {
  long pixelsLeft = kPixelBudget;
  int rowBytes = 0;
  unsigned checksum = 0;
};

const char* startOutput(void* context, const PictureOutput& output) {
  static_cast<FuzzSink*>(context)->rowBytes = output.width * output.components;
  return nullptr;
}

const char* takeColourMap(void* context, const ColourMap& map) {
  static_cast<FuzzSink*>(context)->checksum += map.red[255] + map.count;
  return nullptr;
}

const char* takeRow(void* context, const std::uint8_t* pixels, int rowNumber) {
  auto& fuzz = *static_cast<FuzzSink*>(context);
  for (int index = 0; index < fuzz.rowBytes; ++index) fuzz.checksum += pixels[index];
  fuzz.checksum += static_cast<unsigned>(rowNumber);
  fuzz.pixelsLeft -= fuzz.rowBytes > 0 ? fuzz.rowBytes : 1;
  return fuzz.pixelsLeft < 0 ? "E" : nullptr;
}

void takeMessage(void* context, const char* text) {
  static_cast<FuzzSink*>(context)->checksum += static_cast<unsigned char>(text[0]);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzSink fuzz;
  PictureSink sink;
  sink.context = &fuzz;
  sink.startOutput = startOutput;
  sink.colourMap = takeColourMap;
  sink.row = takeRow;
  sink.message = takeMessage;
  codecs::MemoryBytes bytes{data, size, 0};
  codecs::ByteStream stream;
  codecs::openByteStream(stream, codecs::memoryByteSource(bytes), 4096);
  decodePictureWith(pngReader(), stream, sink, static_cast<int>(size % 4));
  return 0;
}

}  // namespace viewer
