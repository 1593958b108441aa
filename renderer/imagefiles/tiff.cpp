// TIFF, little-endian, one uncompressed strip of interleaved red, green, blue.
#include "renderer/imagefiles/export_run.h"
#include "codecs/byte_sink.h"

namespace renderer {
using namespace codecs;

namespace {

constexpr long kDirectoryOffsetField = 4;
constexpr std::uint32_t kBitsPerSampleOffset = 8;
constexpr std::uint32_t kImageOffset = 14;
constexpr std::uint16_t kShort = 3;
constexpr std::uint16_t kLong = 4;
constexpr std::uint16_t kDirectoryEntries = 11;

void writeTiffHeader(codecs::ByteSink& sink, const NativeHeader&) {
  codecs::putByte(sink, 'I');
  codecs::putByte(sink, 'I');
  codecs::putLittleEndian16(sink, 42);
  codecs::putLittleEndian32(sink, 0);  // the directory's offset, filled in at the end
  for (int sample = 0; sample < 3; ++sample) codecs::putLittleEndian16(sink, 8);
}

void writeTiffLine(codecs::ByteSink& sink, const std::uint8_t* rgb, int width, int, std::uint8_t*) {
  codecs::putBytes(sink, rgb, std::size_t(3) * std::size_t(width));
}

// A SHORT value sits in the first two bytes of the value field.
void putEntry(codecs::ByteSink& sink, std::uint16_t tag, std::uint16_t type, std::uint32_t count,
              std::uint32_t value) {
  codecs::putLittleEndian16(sink, tag);
  codecs::putLittleEndian16(sink, type);
  codecs::putLittleEndian32(sink, count);
  if (type == kShort && count == 1) {
    codecs::putLittleEndian16(sink, std::uint16_t(value));
    codecs::putLittleEndian16(sink, 0);
  } else {
    codecs::putLittleEndian32(sink, value);
  }
}

void writeTiffDirectory(codecs::ByteSink& sink, const NativeHeader& header) {
  const long directory = codecs::sinkPosition(sink);
  codecs::putLittleEndian16(sink, kDirectoryEntries);
  putEntry(sink, 254, kShort, 1, 0);                        // NewSubfileType
  putEntry(sink, 256, kShort, 1, std::uint32_t(header.width));
  putEntry(sink, 257, kShort, 1, std::uint32_t(header.height));
  putEntry(sink, 258, kShort, 3, kBitsPerSampleOffset);     // BitsPerSample
  putEntry(sink, 259, kShort, 1, 1);                        // no compression
  putEntry(sink, 262, kShort, 1, 2);                        // RGB
  putEntry(sink, 273, kLong, 1, kImageOffset);              // StripOffsets
  putEntry(sink, 277, kShort, 1, 3);                        // SamplesPerPixel
  putEntry(sink, 278, kLong, 1, std::uint32_t(header.height));  // RowsPerStrip
  // StripByteCounts: required by the format, and readers warn when it is missing.
  putEntry(sink, 279, kLong, 1, 3 * std::uint32_t(header.width) * std::uint32_t(header.height));
  putEntry(sink, 284, kShort, 1, 1);                        // interleaved
  codecs::putLittleEndian32(sink, 0);                               // no further directory
  codecs::seekSink(sink, kDirectoryOffsetField);
  codecs::putLittleEndian32(sink, std::uint32_t(directory));
}

constexpr ExportFormat kTiff = {".tif", 0, writeTiffHeader, writeTiffLine, writeTiffDirectory};

}  // namespace

ExportStatus exportTiff(const char* base) { return runExport(base, kTiff, 1); }

}  // namespace renderer
