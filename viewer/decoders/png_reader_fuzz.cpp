// Fuzzing of the PNG reader on our side of libpng: the transforms chosen for each kind, the
// laying of transparency over the background, interlaced pictures kept whole, and the turning
// of libpng's failures into messages. A message is a normal end; a crash, an overrun, a leak or
// a hang is a finding.
#include <cstddef>
#include <cstdint>

#include "viewer/decoders/fuzz_sink_testing.h"
#include "viewer/decoders/picture_reader.h"

namespace viewer {

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzSink fuzz;
  PictureSink sink = fuzzPictureSink(fuzz);
  codecs::MemoryBytes bytes{data, size, 0};
  codecs::ByteStream stream;
  codecs::openByteStream(stream, codecs::memoryByteSource(bytes), 4096);
  decodePictureWith(pngReader(), stream, sink, static_cast<int>(size % 4));
  return 0;
}

}  // namespace viewer
