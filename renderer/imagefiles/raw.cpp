// The renderer's plane format: each line numbered, then its red, green and blue planes.
#include "renderer/imagefiles/export_run.h"
#include "codecs/byte_sink.h"

namespace renderer {
using namespace codecs;

namespace {

// Four bytes and no signature: a reader has to know the format from elsewhere.
void writeRawHeader(codecs::ByteSink& sink, const NativeHeader& header) {
  codecs::putLittleEndian16(sink, std::uint16_t(header.width));
  codecs::putLittleEndian16(sink, std::uint16_t(header.height));
}

// The planes buffer must hold 3 * width bytes. With width 2, the pixels r0 g0 b0 r1 g1 b1 become
// r0 r1 g0 g1 b0 b1.
void writeRawLine(codecs::ByteSink& sink, const std::uint8_t* rgb, int width, int lineNumber,
                  std::uint8_t* planes) {
  const std::size_t planeSize = std::size_t(width);
  for (std::size_t x = 0; x < planeSize; ++x) {
    planes[x] = rgb[3 * x];
    planes[planeSize + x] = rgb[3 * x + 1];
    planes[2 * planeSize + x] = rgb[3 * x + 2];
  }
  // Sixteen bits hold the number, so a line number above 65535 would keep only its low half.
  codecs::putLittleEndian16(sink, std::uint16_t(lineNumber));
  codecs::putBytes(sink, planes, 3 * planeSize);
}

constexpr ExportFormat kRaw = {".raw", 3, writeRawHeader, writeRawLine, nullptr};

}  // namespace

ExportStatus exportRaw(const char* base) { return runExport(base, kRaw, 1); }

}  // namespace renderer
