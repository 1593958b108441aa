// Fuzzing of the five picture readers: the input is the file, whose first bytes choose the
// reader as the display does, with a name whose extension the byte before the last chooses;
// the last byte chooses the decoding options. Ending with a
// message is a normal end; a crash, an overrun, a leak or a hang is a finding.
#include <cstddef>
#include <cstdint>

#include "platform/process.h"
#include "viewer/decoders/picture_reader.h"

namespace viewer {

namespace {

// Pixels a picture may deliver before the sink stops it, as Esc would.
constexpr long kPixelBudget = 1L << 22;

struct FuzzSink {
  long pixelsLeft = kPixelBudget;
  int width = 0;
  std::uint8_t lastByte = 0;
  unsigned checksum = 0;
};

const char* selectMethod(void* context, const PictureHeader& header, DecodeOptions& options) {
  auto& fuzz = *static_cast<FuzzSink*>(context);
  const int bits = fuzz.lastByte;
  options.greyOutput = (bits & 1) != 0;
  options.quantizeColours = (bits & 2) ? ((bits & 4) ? 256 : 16) : 0;
  options.twoPassQuantize = (bits & 8) != 0;
  options.dither = (bits & 16) != 0;
  options.blockSmoothing = (bits & 32) != 0;
  options.interpolateChroma = (bits & 64) != 0;
  options.ycbcrOutput = (bits & 128) != 0;
  // A two-pass quantizer keeps the whole picture; big ones would only measure the machine.
  if (static_cast<long>(header.width) * header.height > kPixelBudget)
    options.twoPassQuantize = false;
  return nullptr;
}

const char* startOutput(void* context, const PictureOutput& output) {
  static_cast<FuzzSink*>(context)->width = output.width * output.components;
  return nullptr;
}

const char* takeColourMap(void* context, const ColourMap& map) {
  static_cast<FuzzSink*>(context)->checksum += map.red[255] + map.count;
  return nullptr;
}

const char* takeRow(void* context, const std::uint8_t* pixels, int rowNumber) {
  auto& fuzz = *static_cast<FuzzSink*>(context);
  // Touch the whole row so that a short buffer shows up under the sanitizer.
  for (int index = 0; index < fuzz.width; ++index) fuzz.checksum += pixels[index];
  fuzz.checksum += static_cast<unsigned>(rowNumber);
  fuzz.pixelsLeft -= fuzz.width > 0 ? fuzz.width : 1;
  return fuzz.pixelsLeft < 0 ? "E" : nullptr;
}

void takeMessage(void* context, const char* text) {
  static_cast<FuzzSink*>(context)->checksum += static_cast<unsigned char>(text[0]);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A memory limit, and no place for temporary files: pictures beyond the limit end at once.
  static const bool limited = platform::putEnvironment("JPEGMEM=64000") &&
                              platform::putEnvironment("TMP=./no-such-folder-for-fuzzing");
  (void)limited;
  FuzzSink fuzz;
  fuzz.lastByte = size > 0 ? data[size - 1] : 0;
  PictureSink sink;
  sink.context = &fuzz;
  sink.selectMethod = selectMethod;
  sink.startOutput = startOutput;
  sink.colourMap = takeColourMap;
  sink.row = takeRow;
  sink.message = takeMessage;
  codecs::MemoryBytes bytes{data, size, 0};
  codecs::ByteStream stream;
  codecs::openByteStream(stream, codecs::memoryByteSource(bytes), 4096);
  static constexpr const char* kNames[] = {nullptr, "f.gif", "f.tga", "f.png", "f.jpg", "f.ppm", "f"};
  const char* name = kNames[size > 1 ? data[size - 2] % 7 : 0];
  decodePicture(stream, sink, static_cast<int>(size % 4), name);
  return 0;
}

}  // namespace viewer
