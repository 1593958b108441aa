// Truevision Targa, uncompressed true colour, first line at the top.
#include "renderer/imagefiles/export_run.h"

namespace {

void writeTargaHeader(ByteSink& sink, const NativeHeader& header) {
  putByte(sink, 0);  // no identification field
  putByte(sink, 0);  // no colour map
  putByte(sink, 2);  // uncompressed true colour
  putZeros(sink, 5);
  putLittleEndian16(sink, 0);
  putLittleEndian16(sink, 0);
  putLittleEndian16(sink, std::uint16_t(header.width));
  putLittleEndian16(sink, std::uint16_t(header.height));
  putByte(sink, 24);
  putByte(sink, 0x20);  // first line at the top, no attribute bits
}

void writeTargaLine(ByteSink& sink, const std::uint8_t* rgb, int width, int, std::uint8_t* bgr) {
  for (int x = 0; x < width; ++x) {
    bgr[3 * x] = rgb[3 * x + 2];
    bgr[3 * x + 1] = rgb[3 * x + 1];
    bgr[3 * x + 2] = rgb[3 * x];
  }
  putBytes(sink, bgr, std::size_t(3) * std::size_t(width));
}

constexpr ExportFormat kTarga = {".tga", 3, writeTargaHeader, writeTargaLine, nullptr};

}  // namespace

ExportStatus exportTarga(const char* base, int showProgress) {
  return runExport(base, kTarga, showProgress);
}
