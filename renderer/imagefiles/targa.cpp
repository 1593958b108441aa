// Truevision Targa, uncompressed true colour, first line at the top.
#include "renderer/imagefiles/export_run.h"
#include "codecs/byte_sink.h"

namespace renderer {
using namespace codecs;

namespace {

void writeTargaHeader(codecs::ByteSink& sink, const NativeHeader& header) {
  codecs::putByte(sink, 0);  // no identification field
  codecs::putByte(sink, 0);  // no colour map
  codecs::putByte(sink, 2);  // uncompressed true colour
  codecs::putZeros(sink, 5);
  codecs::putLittleEndian16(sink, 0);
  codecs::putLittleEndian16(sink, 0);
  codecs::putLittleEndian16(sink, std::uint16_t(header.width));
  codecs::putLittleEndian16(sink, std::uint16_t(header.height));
  codecs::putByte(sink, 24);
  codecs::putByte(sink, 0x20);  // first line at the top, no attribute bits
}

void writeTargaLine(codecs::ByteSink& sink, const std::uint8_t* rgb, int width, int, std::uint8_t* bgr) {
  for (int x = 0; x < width; ++x) {
    bgr[3 * x] = rgb[3 * x + 2];
    bgr[3 * x + 1] = rgb[3 * x + 1];
    bgr[3 * x + 2] = rgb[3 * x];
  }
  codecs::putBytes(sink, bgr, std::size_t(3) * std::size_t(width));
}

constexpr ExportFormat kTarga = {".tga", 3, writeTargaHeader, writeTargaLine, nullptr};

}  // namespace

ExportStatus exportTarga(const char* base, int showProgress) {
  return runExport(base, kTarga, showProgress);
}

}  // namespace renderer
