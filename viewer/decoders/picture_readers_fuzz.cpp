// Fuzzing of the five picture readers: the input is the file, whose first bytes choose the
// reader as the display does, with a name whose extension the byte before the last chooses;
// the last byte chooses the decoding options. Ending with a
// message is a normal end; a crash, an overrun, a leak or a hang is a finding.
#include <cstddef>
#include <cstdint>

#include "platform/process.h"
#include "viewer/decoders/fuzz_sink_testing.h"
#include "viewer/decoders/picture_reader.h"

namespace viewer {

namespace {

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
  if (static_cast<long>(header.width) * header.height > FuzzSink::kPixelBudget)
    options.twoPassQuantize = false;
  return nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A memory limit, and no place for temporary files: pictures beyond the limit end at once.
  static const bool limited = platform::putEnvironment("JPEGMEM=64000") &&
                              platform::putEnvironment("TMP=./no-such-folder-for-fuzzing");
  (void)limited;
  FuzzSink fuzz;
  fuzz.lastByte = size > 0 ? data[size - 1] : 0;
  PictureSink sink = fuzzPictureSink(fuzz);
  sink.selectMethod = selectMethod;
  codecs::MemoryBytes bytes{data, size, 0};
  codecs::ByteStream stream;
  codecs::openByteStream(stream, codecs::memoryByteSource(bytes), 4096);
  static constexpr const char* kNames[] = {nullptr, "f.gif", "f.tga", "f.png", "f.jpg", "f.ppm", "f"};
  const char* name = kNames[size > 1 ? data[size - 2] % 7 : 0];
  decodePicture(stream, sink, static_cast<int>(size % 4), name);
  return 0;
}

}  // namespace viewer
